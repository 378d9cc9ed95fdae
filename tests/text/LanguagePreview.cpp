// Shows the pages' templates with one language's texts and font, for a person to look at
// (labels that do not fit, missing texts, wrong scripts). Usage: text_language_preview KEY [seconds]
// with KEY a LANGUAGES key of language.ini beside the program, e.g. 0407.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "controller/ProgramPath.h"
#include "resource.h"
#include "text/IniTextFile.h"
#include "text/LanguageRules.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"
#include "text/UiText.h"

namespace {

// Ties a control of a page to the section and key of its text. The section is stored per entry
// because a page can borrow a text from another page's section.
struct Text {
  int id;
  const wchar_t* section;
  const wchar_t* key;
};

// IDC_PTS9 takes its text from COMPESATION_PAGE although the button sits on the general page; the
// section follows the key, not the page.
const Text kGeneral[] = {
    {IDC_CONTROLLER_STATIC, L"GENERAL_PAGE", L"IDC_CONTROLLER_STATIC"},
    {IDC_SCAN_BTN, L"GENERAL_PAGE", L"IDC_SCAN_BTN"},
    {IDC_LANGUAGE_STATIC, L"GENERAL_PAGE", L"IDC_LANGUAGE_STATIC"},
    {IDC_PTS9, L"COMPESATION_PAGE", L"IDC_PTS9"},
    {IDC_FREE_BTN, L"GENERAL_PAGE", L"IDC_FREE_BTN"},
    {IDC_ADVANCE_BTN, L"GENERAL_PAGE", L"IDC_ADVANCE_BTN"},
};
const Text kSettings[] = {
    {IDC_SOUND_STATIC, L"SETTINGS_PAGE", L"IDC_SOUND_STATIC"},
    {IDC_MEDIA_SOUND, L"SETTINGS_PAGE", L"IDC_MEDIA_SOUND"},
    {IDC_BUZZER_SOUND, L"SETTINGS_PAGE", L"IDC_BUZZER_SOUND"},
    {IDC_DOWN_FILE, L"SETTINGS_PAGE", L"IDC_DOWN_FILE"},
    {IDC_UP_FILE, L"SETTINGS_PAGE", L"IDC_UP_FILE"},
    {IDC_FREQ_STATIC, L"SETTINGS_PAGE", L"IDC_FREQ_STATIC"},
    {IDC_DURATION_STATIC, L"SETTINGS_PAGE", L"IDC_DURATION_STATIC"},
    {IDC_PLAY_DOWN, L"SETTINGS_PAGE", L"IDC_PLAY_DOWN"},
    {IDC_PLAY_UP, L"SETTINGS_PAGE", L"IDC_PLAY_UP"},
    {IDC_MOUSE_STATIC, L"SETTINGS_PAGE", L"IDC_MOUSE_STATIC"},
    {IDC_DRAWING_MODE, L"SETTINGS_PAGE", L"IDC_DRAWING_MODE"},
    {IDC_BUTTON_MODE, L"SETTINGS_PAGE", L"IDC_BUTTON_MODE"},
    {IDC_RIGHT_TIME_STATIC, L"SETTINGS_PAGE", L"IDC_RIGHT_TIME_STATIC"},
    {IDC_AUTO_ENABLE, L"SETTINGS_PAGE", L"IDC_AUTO_ENABLE"},
    {IDC_AUTO_RIGHT_STATIC, L"SETTINGS_PAGE", L"IDC_AUTO_RIGHT_STATIC"},
    {IDC_MANUAL_RIGHT_CLICK, L"SETTINGS_PAGE", L"IDC_MANUAL_RIGHT_CLICK"},
    {IDC_DBSETTING_STATIC, L"SETTINGS_PAGE", L"IDC_DBSETTING_STATIC"},
    {IDC_DBSPEED_STATIC, L"SETTINGS_PAGE", L"IDC_DBSPEED_STATIC"},
    {IDC_DBAREA_STATIC, L"SETTINGS_PAGE", L"IDC_DBAREA_STATIC"},
};
// The counterpart of the crossed key in kGeneral: IDC_CALIB_4 is a button of this page, with its
// text under GENERAL_PAGE.
const Text kCompensation[] = {
    {IDC_COMPESATION_STATIC, L"COMPESATION_PAGE", L"IDC_COMPESATION_STATIC"},
    {IDC_UP_EDGE, L"COMPESATION_PAGE", L"IDC_UP_EDGE"},
    {IDC_LEFT_EDGE, L"COMPESATION_PAGE", L"IDC_LEFT_EDGE"},
    {IDC_RIGHT_EDGE, L"COMPESATION_PAGE", L"IDC_RIGHT_EDGE"},
    {IDC_BOTTOM_EDGE, L"COMPESATION_PAGE", L"IDC_BOTTOM_EDGE"},
    {IDC_SMALL_BTN1, L"COMPESATION_PAGE", L"IDC_SMALL_BTN1"},
    {IDC_SMALL_BTN2, L"COMPESATION_PAGE", L"IDC_SMALL_BTN2"},
    {IDC_SMALL_BTN3, L"COMPESATION_PAGE", L"IDC_SMALL_BTN3"},
    {IDC_SMALL_BTN4, L"COMPESATION_PAGE", L"IDC_SMALL_BTN4"},
    {IDC_LARGE_BTN1, L"COMPESATION_PAGE", L"IDC_LARGE_BTN1"},
    {IDC_LARGE_BTN2, L"COMPESATION_PAGE", L"IDC_LARGE_BTN2"},
    {IDC_LARGE_BTN3, L"COMPESATION_PAGE", L"IDC_LARGE_BTN3"},
    {IDC_LARGE_BTN4, L"COMPESATION_PAGE", L"IDC_LARGE_BTN4"},
    {IDC_CALIB_4, L"GENERAL_PAGE", L"IDC_CALIB_4"},
    {IDC_PTS25, L"COMPESATION_PAGE", L"IDC_PTS25"},
    {IDC_SENSITIVITY_STATIC, L"COMPESATION_PAGE", L"IDC_SENSITIVITY_STATIC"},
};
const Text kAbout[] = {
    {IDC_APPLICATION_NAME, L"ABOUT_PAGE", L"IDC_APPLICATION_NAME"},
    {IDC_ABOUT_TEXT, L"ABOUT_PAGE", L"IDC_ABOUT_TEXT"},
    {IDC_RS232_VERSION, L"ABOUT_PAGE", L"IDC_RS232_VERSION"},
};

// The pages have no behaviour here. TRUE for WM_INITDIALOG lets the dialog manager set the default
// focus; FALSE for the rest leaves each message to its default handling.
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Both ways of closing end here: DefWindowProcW answers WM_CLOSE by destroying the window, and the
// timer destroys it directly. WM_DESTROY then ends the message loop.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

// Creates one page from its dialog template as a modeless dialog, moves it to x, y in the host and
// fills in its texts. The table's length comes from the array type, so a table can grow without a
// change here.
template <size_t N>
HWND Page(HWND host, int templateId, const Text (&texts)[N], int x, int y) {
  HWND page = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), host, PageProc, 0);
  // The zeros for width and height are ignored because of SWP_NOSIZE; the page keeps the size of
  // its template, which the layout in wWinMain measures.
  SetWindowPos(page, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (const auto& t : texts) ApplyUiText(page, t.id, t.section, t.key, true);
  // Shown only after the texts are set, so the page does not appear with the template's own labels
  // first.
  ShowWindow(page, SW_SHOW);
  return page;
}

}  // namespace

// Sets up language and font, builds the host window with all pages side by side, and runs until
// the window is closed or the time is up.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring key = argc > 1 ? argv[1] : L"0409";
  // DecimalValue gives 0 for text without digits. SetTimer raises such a short time to its
  // minimum, so the window closes almost at once.
  const int seconds = argc > 2 ? DecimalValue(argv[2]) : 20;

  // The tab and list controls are classes of the common controls library and must be registered
  // before a window or dialog template uses them.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  const std::wstring dir = ProgramDirectory().value_or(L"");
  IniTextFile ini(LanguageIniPath());
  // The shared settings are filled in directly from the key. ChooseStartupLanguageIn and
  // SwitchLanguageIn would store a position in language.ini, and a preview should leave the user's
  // choice alone. They are set before the first text is fetched.
  LanguageFilePath = LanguageFilePathFor(dir, ini.GetString(key, L"INIFILE"));
  CurrentLanguageId = LanguageIdFromKey(key);
  // Has to come before the windows are built, because the WM_SETFONT messages below hand UiFont to
  // the controls.
  CreateUiFont(DecimalValue(ini.GetString(key, L"FONT SIZE")));

  WNDCLASSW wc = {};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = instance;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"ZentrovaLanguagePreview";
  RegisterClassW(&wc);
  // The size is provisional, and the window stays hidden: its final size depends on the general
  // page, which needs this window as its parent.
  HWND host = CreateWindowW(wc.lpszClassName, GetUiText(L"APPLICATION_TITLE", L"TITLE_NAME").c_str(),
                            WS_OVERLAPPEDWINDOW, 0, 0, 1024, 768, nullptr, nullptr, instance, nullptr);

  // Tab captions and the two buttons of the main dialog.
  HWND tabs =
      CreateWindowW(WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 4, 4, 420, 28, host, nullptr, instance, nullptr);
  // A control made with CreateWindowW draws in the system font until it is sent another one.
  SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), TRUE);
  // The captions use only section and key; the id of 0 addresses no control. The third caption
  // comes from ADVANCE_PAGE, as the function list has no key for it.
  const Text captions[] = {{0, L"FUNCTION LIST", L"IDD_GENERAL_PAGE"},
                           {0, L"FUNCTION LIST", L"IDD_SETTING_PAGE"},
                           {0, L"ADVANCE_PAGE", L"ADVANCE_TITLE"},
                           {0, L"FUNCTION LIST", L"IDD_MONITOR_PAGE"},
                           {0, L"FUNCTION LIST", L"IDD_ABOUT_PAGE"}};
  for (int i = 0; i < 5; ++i) {
    // A copy of its own is needed because pszText points to non-const characters. The tab control
    // copies the text when the item is inserted, so the string may end with the loop pass.
    std::wstring caption = GetUiText(captions[i].section, captions[i].key);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = &caption[0];
    SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  // Relies on IDOK being 1 and IDCANCEL 2, so IDOK + i names both buttons. They stand at x 440 and
  // 530, each 84 wide, which leaves 6 pixels between them.
  for (int i = 0; i < 2; ++i) {
    HWND button = CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 440 + i * 90, 4, 84, 26, host,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK + i)), instance, nullptr);
    (void)button;
    ApplyUiText(host, IDOK + i, L"FUNCTION LIST", i == 0 ? L"IDOK" : L"IDCANCEL", true);
  }

  // This page is created first because its size sets the grid for the other three.
  HWND general = Page(host, IDD_GENERAL_PAGE, kGeneral, 0, 36);
  RECT r;
  GetWindowRect(general, &r);
  // Cell size of the two-by-two grid, with a gap of 8 pixels. A page of 400 by 300 gives w = 408
  // and h = 308, so the settings page starts at x 408 and the lower row at y 36 + 308 = 344.
  const int w = r.right - r.left + 8, h = r.bottom - r.top + 8;
  HWND list = GetDlgItem(general, IDC_DEVICE_LIST);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), TRUE);
  RECT client;
  GetClientRect(list, &client);
  // Shares of 4, 5 and 3 twelfths fill the list: a width of 360 gives 120, 150 and 90. Integer
  // division rounds down, so the sum can fall a little short but never exceeds the width, and no
  // horizontal scroll bar is needed.
  const int widths[] = {client.right / 3, 5 * client.right / 12, 3 * client.right / 12};
  const wchar_t* headers[] = {L"IDC_DEVICE_LIST_ITEM1", L"IDC_DEVICE_LIST_ITEM2", L"IDC_DEVICE_LIST_ITEM3"};
  for (int i = 0; i < 3; ++i) {
    std::wstring header = GetUiText(L"GENERAL_PAGE", headers[i]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // A list view requires its first column to be left-aligned.
    column.fmt = i == 0 ? LVCFMT_LEFT : LVCFMT_CENTER;
    column.cx = widths[i];
    column.pszText = &header[0];
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  HWND combo = GetDlgItem(general, IDC_LANGUAGE_COMBO);
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), TRUE);
  std::vector<std::wstring> keys;
  ini.GetKeyNames(L"LANGUAGES", keys);
  for (size_t i = 0; i < keys.size(); ++i) {
    // The position in keys is used as the row to select, which holds only while the combo box
    // keeps the order of insertion, that is, without the CBS_SORT style. The temporary string
    // lives until SendMessageW has returned.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ini.GetString(L"LANGUAGES", keys[i]).c_str()));
    if (keys[i] == key) SendMessageW(combo, CB_SETCURSEL, i, 0);
  }

  Page(host, IDD_SETTING_PAGE, kSettings, w, 36);
  HWND compensation = Page(host, IDD_COMPESATION_PAGE, kCompensation, 0, 36 + h);
  // Shown explicitly so that this label is part of the preview even if the template has it hidden;
  // the same is done for IDC_ABOUT_TEXT below.
  ShowWindow(GetDlgItem(compensation, IDC_SENSITIVITY_STATIC), SW_SHOW);
  HWND about = Page(host, IDD_ABOUT_PAGE, kAbout, w, 36 + h);
  ShowWindow(GetDlgItem(about, IDC_ABOUT_TEXT), SW_SHOW);
  // These texts come from language.ini and not from the language's own file, so ApplyUiText cannot
  // supply them. Font and text are set by hand.
  for (int id : {IDC_COPYRIGHT, IDC_COMPANY, IDC_WEB_TEXT}) {
    SendDlgItemMessageW(about, id, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), TRUE);
    SetDlgItemTextW(about, id,
                    ini.GetString(L"ABOUT_PAGE", id == IDC_COPYRIGHT ? L"IDC_COPYRIGHT"
                                                 : id == IDC_COMPANY ? L"IDC_COMPANY"
                                                                     : L"IDC_WEB_TEXT")
                        .c_str());
  }
  // Replaces the bare label that Page has set by label and number together, to show whether the
  // whole line fits.
  std::wstring driver = GetUiText(L"ABOUT_PAGE", L"IDC_RS232_VERSION") + L": 2.1.0.7";
  SetDlgItemTextW(about, IDC_RS232_VERSION, driver.c_str());

  // Two cells each way, plus room for the window frame, the title bar and the row of tabs. With
  // cells of 408 by 308 the window becomes 840 by 696.
  SetWindowPos(host, nullptr, 0, 0, 2 * w + 24, 2 * h + 80, SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(host, SW_SHOW);
  UpdateWindow(host);
  // The lambda captures nothing and so converts to a plain timer callback. DispatchMessageW calls
  // it, which means that the time limit works only while the message loop runs.
  SetTimer(host, 1, seconds * 1000, [](HWND window, UINT, UINT_PTR, DWORD) { DestroyWindow(window); });

  MSG msg;
  // The comparison with 0 ends the loop on WM_QUIT, which gives 0, and also on an error, which
  // gives -1.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
