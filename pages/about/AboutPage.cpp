#include "pages/about/AboutPage.h"

#include "pages/base/AppState.h"
#include "controller/ControllerOperations.h"
#include "controller/ProgramPath.h"
#include "controller/SystemProbes.h"
#include "pages/about/AboutRules.h"
#include "pages/help/ContextHelp.h"
#include "res/resource.h"
#include "text/IniTextFile.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"
#include "text/UiText.h"

namespace {

constexpr wchar_t kAboutSection[] = L"ABOUT_PAGE";

}  // namespace

const MessageMap CAboutPage::messageMap{&CTabPage::messageMap,
                                        {OnMessageEntry(WM_PAINT, &CAboutPage::OnPaint), EndOfMessageMap()}};

CAboutPage::CAboutPage(CWnd* parent) : CTabPage(IDD_ABOUT_PAGE, parent) {}

CAboutPage::~CAboutPage() = default;

void CAboutPage::DoDataExchange(CDataExchange* pDX) {
  CTabPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_PICTURE, m_picture);
}

BOOL CAboutPage::OnInitDialog() {
  CTabPage::OnInitDialog();

  const std::wstring directory = ProgramDirectory().value_or(std::wstring());
  const std::wstring picturePath = directory + L"about.bmp";
  IniTextFile index(directory + L"language.ini");

  SetItemFont(IDC_PROGRAM_VERSION, UiFont);
  UpdateVersionLine();

  // Texts that stay the same in every language come from "language.ini" itself.
  const struct {
    int id;
    const wchar_t* key;
  } indexTexts[] = {
      {IDC_COPYRIGHT, L"IDC_COPYRIGHT"},
      {IDC_COMPANY, L"IDC_COMPANY"},
      {IDC_WEB_TEXT, L"IDC_WEB_TEXT"},
  };
  for (const auto& text : indexTexts) {
    SetItemFont(text.id, UiFont);
    SetDlgItemText(text.id, index.GetString(kAboutSection, text.key));
  }

  ApplyUiText(m_hWnd, IDC_APPLICATION_NAME, kAboutSection, L"IDC_APPLICATION_NAME", true);
  ApplyUiText(m_hWnd, IDC_ABOUT_TEXT, kAboutSection, L"IDC_ABOUT_TEXT", true);

  m_picture.ShowBitmapFile(picturePath);
  return TRUE;
}

void CAboutPage::UpdateGUILanguage() {
  UpdateVersionLine();
  ApplyUiText(m_hWnd, IDC_APPLICATION_NAME, kAboutSection, L"IDC_APPLICATION_NAME", false);
  ApplyUiText(m_hWnd, IDC_ABOUT_TEXT, kAboutSection, L"IDC_ABOUT_TEXT", false);
}

void CAboutPage::UpdateVersionLine() {
  // The label from the language file, the version from the program's version resource.
  wchar_t version[32] = {};
  if (!GetProgramVersionText(version)) version[0] = L'\0';
  SetDlgItemText(IDC_PROGRAM_VERSION, ProgramVersionLine(GetUiText(kAboutSection, L"IDC_PROGRAM_VERSION"), version));
}

LRESULT CAboutPage::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);  // the page draws nothing itself
  UpdateDriverLine();
  return 0;
}

void CAboutPage::UpdateDriverLine() {
  wchar_t name[32] = {};
  ReadControllerName(CurrentControllerNumber - 1, name);
  if (!IsSerialPanelName(std::wstring(name))) {
    ShowItem(IDC_RS232_VERSION, false);
    return;
  }
  SetItemFont(IDC_RS232_VERSION, UiFont);
  std::wstring label = GetUiText(kAboutSection, L"IDC_RS232_VERSION");
  // The probe writes no terminator; the zero-filled buffer keeps one after its 255 characters.
  wchar_t driverVersion[256] = {};
  GetDriverVersionText(driverVersion, 255);
  SetDlgItemText(IDC_RS232_VERSION, DriverVersionLine(label, driverVersion));
  ShowItem(IDC_RS232_VERSION, true);
}

BOOL CAboutPage::PreTranslateMessage(MSG* msg) {
  OpenHelpOnF1(msg, m_hWnd, kHelpTopicAbout);
  return CTabPage::PreTranslateMessage(msg);
}
