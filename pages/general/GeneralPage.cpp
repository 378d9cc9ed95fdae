#include "pages/general/GeneralPage.h"

#include <dbt.h>
#include "base/SystemHid.h"

#include "pages/base/AppState.h"
#include "pages/base/MainDialog.h"
#include "controller/CommandLines.h"
#include "controller/Companions.h"
#include "controller/ControllerOperations.h"
#include "controller/ProgramPath.h"
#include "pages/general/ControllerListRules.h"
#include "res/resource.h"
#include "sensilink.h"
#include "text/IniTextFile.h"
#include "text/LanguageRules.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"
#include "text/UiText.h"

namespace {

constexpr wchar_t kGeneralSection[] = L"GENERAL_PAGE";
constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_FLATSB;  // 0x130
static_assert(kListExtendedStyles == 0x130, "list extended styles");

// The library's own window and the message that asks it to look for devices again.
constexpr wchar_t kLibraryWindowClass[] = L"sensilink";
constexpr UINT kLibraryRescanMessage = WM_USER + 20;  // 0x0414
constexpr DWORD kRefreshPauseMs = 500;

// Name and firmware buffers: the library's texts are at most 19 and 7 characters.
constexpr int kNameBuffer = 32;
constexpr int kFirmwareBuffer = 32;

}  // namespace

const MessageMap CGeneralPage::messageMap{
    &CTabPage::messageMap,
    {OnNotifyEntry(LVN_ITEMCHANGED, IDC_DEVICE_LIST, &CGeneralPage::OnControllerItemChanged),
     OnCommandEntry(CBN_SELCHANGE, IDC_LANGUAGE_COMBO, &CGeneralPage::OnLanguageChange),
     OnCommandEntry(BN_CLICKED, IDC_PTS9, &CGeneralPage::OnFourPointCalibration),
     OnCommandEntry(BN_CLICKED, IDC_FREE_BTN, &CGeneralPage::OnFreeDraw),
     OnCommandEntry(BN_CLICKED, IDC_ADVANCE_BTN, &CGeneralPage::OnAdvance),
     OnMessageEntry(WM_PAINT, &CGeneralPage::OnPaint),
     OnCommandEntry(BN_CLICKED, IDC_SCAN_BTN, &CGeneralPage::OnRefreshDevice), EndOfMessageMap()}};

CGeneralPage::CGeneralPage(CWnd* parent) : CTabPage(IDD_GENERAL_PAGE, parent) {}

CGeneralPage::~CGeneralPage() = default;

BOOL CGeneralPage::SetMainDialog(IMainDialog* mainDialog) {
  m_mainDialog = mainDialog;
  return TRUE;
}

void CGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CTabPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LANGUAGE_COMBO, m_languageCombo);
  DDX_Control(pDX, IDC_MAIN_PICTURE, m_picture);
  DDX_Control(pDX, IDC_DEVICE_LIST, m_controllerList);
}

BOOL CGeneralPage::OnInitDialog() {
  CTabPage::OnInitDialog();

  FillLanguageCombo(LanguageIniPath());
  SetWindowText(GetUiText(L"APPLICATION_TITLE", L"TITLE_NAME"));

  ApplyUiText(m_hWnd, IDC_CONTROLLER_STATIC, kGeneralSection, L"IDC_CONTROLLER_STATIC", true);
  ApplyUiText(m_hWnd, IDC_LANGUAGE_STATIC, kGeneralSection, L"IDC_LANGUAGE_STATIC", true);
  m_languageCombo.SetFont(UiFont);
  ApplyUiText(m_hWnd, IDC_PTS9, L"COMPESATION_PAGE", L"IDC_PTS9", true);
  ApplyUiText(m_hWnd, IDC_FREE_BTN, kGeneralSection, L"IDC_FREE_BTN", true);
  ApplyUiText(m_hWnd, IDC_ADVANCE_BTN, kGeneralSection, L"IDC_ADVANCE_BTN", true);
  ApplyUiText(m_hWnd, IDC_SCAN_BTN, kGeneralSection, L"IDC_SCAN_BTN", true);
  ShowItem(IDC_ADVANCE_BTN, false);  // nothing shows it again

  m_controllerList.SetFont(UiFont);
  m_controllerList.SetExtendedStyle(kListExtendedStyles);
  BuildControllerColumns();
  if (FillControllerList() > 0) {
    m_controllerList.SelectedRow = 0;
    CurrentControllerNumber = 1;
  } else {
    m_controllerList.SelectedRow = -1;
    CurrentControllerNumber = 0;
  }

  if (auto directory = ProgramDirectory()) {
    m_picture.ShowBitmapFile(*directory + L"main.bmp");
  }

  RegisterForHidNotifications();
  m_advanceDialog.Create(IDD_ADVANCE_DIALOG, nullptr);
  return TRUE;
}

void CGeneralPage::FillLanguageCombo(const std::wstring& indexPath) {
  IniTextFile index(indexPath);
  m_languageCombo.ResetContent();
  std::vector<std::wstring> keys;
  index.GetKeyNames(L"LANGUAGES", keys);
  int current = DecimalValue(index.GetString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE"));
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    m_languageCombo.InsertString(i, index.GetString(L"LANGUAGES", keys[i]));
    if (i == current) m_languageCombo.SetCurSel(i);
  }
}

void CGeneralPage::UpdateGUILanguage() {
  SetWindowText(GetUiText(L"APPLICATION_TITLE", L"TITLE_NAME"));
  ApplyUiText(m_hWnd, IDC_CONTROLLER_STATIC, kGeneralSection, L"IDC_CONTROLLER_STATIC", true);
  ApplyUiText(m_hWnd, IDC_LANGUAGE_STATIC, kGeneralSection, L"IDC_LANGUAGE_STATIC", true);
  ApplyUiText(m_hWnd, IDC_PTS9, L"COMPESATION_PAGE", L"IDC_PTS9", true);
  ApplyUiText(m_hWnd, IDC_FREE_BTN, kGeneralSection, L"IDC_FREE_BTN", true);
  ApplyUiText(m_hWnd, IDC_SCAN_BTN, kGeneralSection, L"IDC_SCAN_BTN", true);
  m_languageCombo.SetFont(UiFont);

  m_controllerList.SetFont(UiFont);
  BuildControllerColumns();
  FillControllerList();
}

void CGeneralPage::BuildControllerColumns() {
  m_controllerList.DeleteAllItems();
  for (int column = 2; column >= 0; --column) {
    if (column < m_controllerList.GetColumnCount()) m_controllerList.DeleteColumn(column);
  }
  RECT client = {};
  m_controllerList.GetClientRect(&client);
  ControllerColumnWidths widths = ColumnWidthsForClientWidth(client.right - client.left);

  m_controllerList.InsertColumn(0, GetUiText(kGeneralSection, L"IDC_DEVICE_LIST_ITEM1"), LVCFMT_LEFT, -1, -1);
  m_controllerList.InsertColumn(1, GetUiText(kGeneralSection, L"IDC_DEVICE_LIST_ITEM2"), LVCFMT_CENTER, -1, -1);
  m_controllerList.InsertColumn(2, GetUiText(kGeneralSection, L"IDC_DEVICE_LIST_ITEM3"), LVCFMT_CENTER, -1, -1);
  // Each width travels as a 16-bit value.
  m_controllerList.SetColumnWidth(0, static_cast<short>(widths.name));
  m_controllerList.SetColumnWidth(1, static_cast<short>(widths.firmware));
  m_controllerList.SetColumnWidth(2, static_cast<short>(widths.display));
}

int CGeneralPage::FillControllerList() {
  if (m_controllerList.GetItemCount() != 0) m_controllerList.DeleteAllItems();
  int count = GetTouchPanels();
  for (int i = 0; i < count; ++i) {
    wchar_t name[kNameBuffer] = {};
    ReadControllerName(i, name);
    m_controllerList.InsertItem(i, name);
    wchar_t firmware[kFirmwareBuffer] = {};
    GetFirmwareVersionText(i, firmware);
    m_controllerList.SetItemText(i, 1, firmware);
    m_controllerList.SetItemText(i, 2, DisplayNumberCell(ReadScreenNumber(i)));
  }
  return count;
}

void CGeneralPage::RegisterForHidNotifications() {
  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  filter.dbcc_size = 32;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_reserved = 0;
  HidD_GetHidGuid(&filter.dbcc_classguid);
  // The registration lives as long as the page window; the handle is not kept.
  ::RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

LRESULT CGeneralPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE) {
    OnDeviceChange();
    return 0;
  }
  return CTabPage::WindowProc(message, wParam, lParam);
}

void CGeneralPage::OnDeviceChange() {
  if (FillControllerList() > 0) {
    m_controllerList.SelectedRow = 0;
    CurrentControllerNumber = 1;
    if (m_mainDialog) m_mainDialog->SetControllerChanged(1);
  } else {
    m_controllerList.SelectedRow = -1;
    CurrentControllerNumber = 0;
  }
}

void CGeneralPage::OnControllerItemChanged(NMHDR*, LRESULT* result) {
  for (int row = 0; row < m_controllerList.GetItemCount(); ++row) {
    if (m_controllerList.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) {
      m_controllerList.SelectedRow = row;
      m_controllerList.Invalidate(TRUE);
      CurrentControllerNumber = row + 1;
      if (m_mainDialog) m_mainDialog->SetControllerChanged(1);
    }
  }
  *result = 0;
}

void CGeneralPage::OnLanguageChange() {
  SwitchLanguage(m_languageCombo.GetCurSel());
  UpdateGUILanguage();
  if (m_mainDialog) m_mainDialog->UpdateGUILanguage();
}

void CGeneralPage::OnFourPointCalibration() {
  EnableItem(IDC_PTS9, false);
  StartFourPointCalibration(CurrentControllerNumber);
  EnableItem(IDC_PTS9, true);
  FillControllerList();  // the repaint's work, at once
}

void CGeneralPage::OnFreeDraw() {
  EnableItem(IDC_FREE_BTN, false);
  if (ProgramDirectory()) StartInkcheck(ReadScreenNumber(CurrentControllerNumber - 1) + 1);
  EnableItem(IDC_FREE_BTN, true);
}

void CGeneralPage::OnAdvance() {
  RECT mainRect = {};
  if (!m_mainDialog || !m_advanceDialog.m_hWnd || !m_mainDialog->GetMainWindowRect(&mainRect)) return;
  RECT advanceRect = {};
  m_advanceDialog.GetWindowRect(&advanceRect);
  m_advanceDialog.SetWindowPos(HWND_TOP, mainRect.left, mainRect.top, advanceRect.right - advanceRect.left,
                               advanceRect.bottom - advanceRect.top, SWP_SHOWWINDOW);
  m_advanceDialog.ShowWindow(SW_SHOW);
  m_advanceDialog.UpdateWindow();
}

LRESULT CGeneralPage::OnPaint(WPARAM, LPARAM) {
  {
    CPaintDC dc(this);  // the page draws nothing itself
  }
  FillControllerList();
  return 0;
}

void CGeneralPage::OnRefreshDevice() {
  CWaitCursor wait;
  EnableItem(IDC_SCAN_BTN, false);
  ScanSerialDevice();
  if (HWND library = ::FindWindowW(kLibraryWindowClass, nullptr)) ::PostMessageW(library, kLibraryRescanMessage, 0, 0);
  ::Sleep(kRefreshPauseMs);
  ReenumDevice();
  ScanAllDevice();
  SendMessage(WM_DEVICECHANGE, 0, 0);  // the device-change handling, synchronously
  EnableItem(IDC_SCAN_BTN, true);
}
