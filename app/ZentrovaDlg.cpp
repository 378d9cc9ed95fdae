#include "app/ZentrovaDlg.h"

#include <dbt.h>
#include "base/SystemHid.h"

#include "pages/base/AppState.h"
#include "pages/base/SheetKeys.h"
#include "pages/base/ZentraKey.h"
#include "controller/SystemProbes.h"
#include "controller/VersionText.h"
#include "pages/help/ContextHelp.h"
#include "res/resource.h"
#include "sensilink.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"
#include "text/UiText.h"

namespace {
CZentrovaDlg::VersionClassSource versionClassSource = nullptr;
constexpr int kTabControlId = 1000;
constexpr UINT kIconId = 128;
}  // namespace

const MessageMap CZentrovaDlg::messageMap{
    &CDialog::messageMap,
    {OnMessageEntry(WM_PAINT, &CZentrovaDlg::OnPaint), OnMessageEntry(WM_QUERYDRAGICON, &CZentrovaDlg::OnQueryDragIcon),
     EndOfMessageMap()}};

CZentrovaDlg::CZentrovaDlg(CWnd* parent) : CDialog(IDD_ZENTROVA_DIALOG, parent) {
  m_hIcon = ::LoadIconW(FrameworkResourceInstance(), MAKEINTRESOURCEW(kIconId));
  m_controllerChanged = 0;
}

CZentrovaDlg::~CZentrovaDlg() = default;

void CZentrovaDlg::SetVersionClassSource(VersionClassSource source) { versionClassSource = source; }

int CZentrovaDlg::VersionClass() { return versionClassSource ? versionClassSource() : GetWindowsVersionClass(); }

bool CZentrovaDlg::HasMonitorPage(int versionClass) { return !IsLegacyVersionClass(versionClass); }

void CZentrovaDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTabControlId, m_tabCtrl);
}

BOOL CZentrovaDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  const int versionClass = VersionClass();

  if (ZentraKey key; key) {
    DWORD data = 0;  // only the status of the read counts
    ScanHidStatus = key.QueryDword(L"ScanHid", &data);
  }

  ChooseStartupLanguage();

  SetWindowText(GetUiText(L"APPLICATION_TITLE", L"TITLE_NAME"));
  ApplyUiText(m_hWnd, IDOK, L"FUNCTION LIST", L"IDOK", true);
  SetItemFont(IDCANCEL, UiFont);
  m_tabCtrl.SetFont(UiFont, TRUE);
  ApplyUiText(m_hWnd, IDCANCEL, L"FUNCTION LIST", L"IDCANCEL", false);

  m_generalPage.Create(IDD_GENERAL_PAGE, this);
  m_generalPage.SetMainDialog(this);
  m_tabCtrl.AddPage(GetUiText(L"FUNCTION LIST", L"IDD_GENERAL_PAGE"), 0, &m_generalPage);

  m_settingPage.Create(IDD_SETTING_PAGE, this);
  m_settingPage.SetMainDialog(this);
  m_tabCtrl.AddPage(GetUiText(L"FUNCTION LIST", L"IDD_SETTING_PAGE"), 1, &m_settingPage);

  m_compesationPage.Create(IDD_COMPESATION_PAGE, this);
  m_tabCtrl.AddPage(GetUiText(L"ADVANCE_PAGE", L"ADVANCE_TITLE"), 2, &m_compesationPage);

  int aboutData = 3;
  if (HasMonitorPage(versionClass)) {
    m_monitorPage.Create(IDD_MONITOR_PAGE, this);
    m_tabCtrl.AddPage(GetUiText(L"FUNCTION LIST", L"IDD_MONITOR_PAGE"), 3, &m_monitorPage);
    aboutData = 4;
  }

  m_aboutPage.Create(IDD_ABOUT_PAGE, this);
  m_tabCtrl.AddPage(GetUiText(L"FUNCTION LIST", L"IDD_ABOUT_PAGE"), aboutData, &m_aboutPage);

  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  filter.dbcc_size = sizeof(filter);
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  HidD_GetHidGuid(&filter.dbcc_classguid);
  ::RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);

  return TRUE;
}

bool CZentrovaDlg::GetMainWindowRect(RECT* rect) const {
  if (!m_hWnd) return false;
  GetWindowRect(rect);
  return true;
}

void CZentrovaDlg::UpdateGUILanguage() {
  SetWindowText(GetUiText(L"APPLICATION_TITLE", L"TITLE_NAME"));
  SetDlgItemText(IDOK, GetUiText(L"FUNCTION LIST", L"IDOK"));
  SetDlgItemText(IDCANCEL, GetUiText(L"FUNCTION LIST", L"IDCANCEL"));

  m_tabCtrl.SetPageCaption(0, GetUiText(L"FUNCTION LIST", L"IDD_GENERAL_PAGE"));

  m_tabCtrl.SetPageCaption(1, GetUiText(L"FUNCTION LIST", L"IDD_SETTING_PAGE"));
  m_settingPage.UpdateGUILanguage();

  m_tabCtrl.SetPageCaption(2, GetUiText(L"ADVANCE_PAGE", L"ADVANCE_TITLE"));
  m_compesationPage.UpdateGUILanguage();

  int aboutTab = 3;
  if (HasMonitorPage(VersionClass())) {
    m_tabCtrl.SetPageCaption(3, GetUiText(L"FUNCTION LIST", L"IDD_MONITOR_PAGE"));
    m_monitorPage.UpdateGUILanguage();
    aboutTab = 4;
  }

  m_tabCtrl.SetPageCaption(aboutTab, GetUiText(L"FUNCTION LIST", L"IDD_ABOUT_PAGE"));
  m_aboutPage.UpdateGUILanguage();
}

namespace {

// Sends a message to every window below `parent`, children of children included.
void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{nullptr, message, wParam, lParam, 0, {}};
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM p) -> BOOL {
        const MSG& sent = *reinterpret_cast<const MSG*>(p);
        ::SendMessageW(child, sent.message, sent.wParam, sent.lParam);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&m));
}

}  // namespace

LRESULT CZentrovaDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE) {
    const int count = GetTouchPanels();
    if (count != LastControllerCount) {
      LastControllerCount = count;
      m_tabCtrl.SelectPage(0);
      m_tabCtrl.SetCurSel(0);
    }
  } else if (message == WM_ZENTROVA_UPDATE_LANGUAGE) {
    UpdateGUILanguage();
  } else if (message == WM_DISPLAYCHANGE) {
    // The system tells only top-level windows; the pages (the Monitor page's map)
    // learn of a new display layout from the main window.
    SendToDescendants(m_hWnd, message, wParam, lParam);
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CZentrovaDlg::PreTranslateMessage(MSG* msg) {
  OpenHelpOnF1(msg, m_hWnd, kHelpTopicIntroduction);
  if (HandleSheetKey(*this, m_tabCtrl, *msg)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CZentrovaDlg::OnPaint(WPARAM wParam, LPARAM lParam) {
  if (!IsIconic()) return DefWindowProc(WM_PAINT, wParam, lParam);
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
  const int iconWidth = ::GetSystemMetrics(SM_CXICON);
  const int iconHeight = ::GetSystemMetrics(SM_CYICON);
  RECT client = {};
  GetClientRect(&client);
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  ::DrawIcon(dc, x, y, m_hIcon);
  return 0;
}

LRESULT CZentrovaDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }
