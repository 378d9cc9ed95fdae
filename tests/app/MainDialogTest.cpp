// The main dialog with the program's own pages, against the recording touch library:
// the page set by Windows version class, ScanHid, device changes, the private text
// message, keys in the modal loop, the icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Recorder.h"
#include "pages/base/AppState.h"
#include "app/ZentrovaDlg.h"
#include "controller/SystemProbes.h"
#include "controller/VersionText.h"
#include "res/resource.h"
#include "text/UiText.h"

namespace {

// What the injected source reports. A test sets it before it creates a dialog, and SetUp puts it
// back to 2006 so that a change does not reach the next test.
int injectedVersionClass = 2006;
int InjectedVersionClass() { return injectedVersionClass; }

std::wstring Text(const wchar_t* section, const wchar_t* key) { return GetUiText(section, key); }

// Reads at most 255 characters and the terminator. The buffer starts zeroed, so a window without
// text, or a failed read, gives an empty string.
std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

// Reads the captions from the strip itself, left to right, so it shows what the user sees and not
// what the pages were registered with.
std::vector<std::wstring> TabCaptions(CZentrovaDlg& dialog) {
  std::vector<std::wstring> captions;
  for (int i = 0; i < dialog.GetTabCtrl().GetItemCount(); ++i) captions.push_back(dialog.GetTabCtrl().GetItemText(i));
  return captions;
}

// The position in the result is the page index of the tab control. The test of the private message
// relies on this when it treats entry 0 as the General page.
std::vector<HWND> PageWindows(CZentrovaDlg& dialog) {
  std::vector<HWND> windows;
  for (int i = 0; i < dialog.GetTabCtrl().GetPageCount(); ++i)
    windows.push_back(dialog.GetTabCtrl().GetPage(i)->m_hWnd);
  return windows;
}

// IsWindowVisible also looks at the parents, so the count is 0 for as long as the dialog itself is
// hidden. Call ShowWindow on the dialog first.
int VisiblePageCount(CZentrovaDlg& dialog) {
  int visible = 0;
  for (HWND page : PageWindows(dialog)) visible += ::IsWindowVisible(page) ? 1 : 0;
  return visible;
}

// Presses and releases the left button in the middle of the tab: an item from 0 to 60 across and 0
// to 20 down is hit at (30, 10). Going through the mouse makes the control send its selection
// notifications, which setting the current item in code does not do. The messages are sent, not
// posted, so the change is finished on return.
void ClickTab(CTabCtrl& tab, int item) {
  RECT r = {};
  tab.GetItemRect(item, &r);
  LPARAM point = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
  tab.SendMessage(WM_LBUTTONUP, 0, point);
}

// Gives each test the same start: a cleared recorder with one touch panel, Windows class 2006, a
// last controller count of 0 and no Zentra key in the registry. The key is removed again
// afterwards, because it lives in the machine's registry and outlasts the process.
class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    sensilink_recorder::Reset();
    sensilink_recorder::CurrentScript().touchPanels = 1;
    sensilink_recorder::CurrentScript().controllerNames[0] = "Test panel";
    injectedVersionClass = 2006;
    CZentrovaDlg::SetVersionClassSource(&InjectedVersionClass);
    // A global that outlives the dialogs. The device change test counts on the 0: its first step
    // reports one controller, and only the difference from 0 makes that a change.
    LastControllerCount = 0;
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra");
  }
  void TearDown() override {
    // Null brings back the system's own version, which is what the test of the real prefix asks
    // for too.
    CZentrovaDlg::SetVersionClassSource(nullptr);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra");
  }
};

}  // namespace

// Creates a fresh dialog for each class, because the page set is decided while the dialog is
// created. Classes 95, 98 and 99 give four tabs, the others five, including 0.
TEST_F(MainDialogTest, PageSetFollowsTheWindowsVersionClass) {
  for (int versionClass : {95, 98, 99, 351, 400, 2000, 2003, 2006, 0}) {
    SCOPED_TRACE(versionClass);
    injectedVersionClass = versionClass;
    CZentrovaDlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
    const bool legacy = versionClass == 95 || versionClass == 98 || versionClass == 99;
    std::vector<std::wstring> expected = {
        Text(L"FUNCTION LIST", L"IDD_GENERAL_PAGE"),
        Text(L"FUNCTION LIST", L"IDD_SETTING_PAGE"),
        Text(L"ADVANCE_PAGE", L"ADVANCE_TITLE"),
    };
    // The Monitor tab sits before About, so leaving it out moves About from index 3 + 1 to index
    // 3.
    if (!legacy) expected.push_back(Text(L"FUNCTION LIST", L"IDD_MONITOR_PAGE"));
    expected.push_back(Text(L"FUNCTION LIST", L"IDD_ABOUT_PAGE"));
    EXPECT_FALSE(expected.front().empty()) << "the language file was found";
    EXPECT_EQ(TabCaptions(dialog), expected);

    CTouchTabCtrl& tab = dialog.GetTabCtrl();
    EXPECT_EQ(tab.GetPage(0), &dialog.GetGeneralPage());
    EXPECT_EQ(tab.GetPage(2), &dialog.GetCompesationPage());
    EXPECT_EQ(tab.GetPage(tab.GetPageCount() - 1), &dialog.GetAboutPage());
    // The data stored with the About page equals its index in both sets: 3 of four tabs, or 4 of
    // five.
    EXPECT_EQ(tab.GetPageData(tab.GetPageCount() - 1), legacy ? 3 : 4);
    EXPECT_EQ(dialog.GetMonitorPage().m_hWnd != nullptr, !legacy) << "on legacy systems the Monitor page has no window";
    // Pages must be children of the tab control and not of the dialog, even though the dialog owns
    // the page objects.
    for (int i = 0; i < tab.GetPageCount(); ++i)
      EXPECT_EQ(::GetParent(tab.GetPage(i)->m_hWnd), tab.m_hWnd) << "page " << i;

    // Texts of the dialog itself.
    EXPECT_EQ(dialog.GetWindowText(), Text(L"APPLICATION_TITLE", L"TITLE_NAME"));
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), Text(L"FUNCTION LIST", L"IDOK"));
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), Text(L"FUNCTION LIST", L"IDCANCEL"));
    dialog.DestroyWindow();
  }
}

// The prefix's own Windows version: a new prefix is Windows 7 (class 2006); the win98
// prefix script sets ZENTROVA_EXPECT_VERSION_CLASS=98 for its run.
TEST_F(MainDialogTest, RealPrefixVersionDecidesThePageSet) {
  CZentrovaDlg::SetVersionClassSource(nullptr);
  const char* expectedText = std::getenv("ZENTROVA_EXPECT_VERSION_CLASS");
  // Without the variable the run expects class 2006, so only a prefix with another version has to
  // set it.
  const int expectedClass = expectedText ? std::atoi(expectedText) : 2006;
  EXPECT_EQ(GetWindowsVersionClass(), expectedClass);
  CZentrovaDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  EXPECT_EQ(dialog.GetTabCtrl().GetItemCount(), IsLegacyVersionClass(expectedClass) ? 4 : 5);
  dialog.DestroyWindow();
}

TEST_F(MainDialogTest, ScanHidStatusFromTheRegistry) {
  struct Case {
    const char* name;
    bool createKey;
    DWORD type;
    std::vector<BYTE> data;  // no value when empty and type is REG_NONE
    // The status that creating the dialog leaves in ScanHidStatus: the result of the registry
    // read, or the old content when there is no key to read from.
    LONG expected;
  };
  // Differs from each status the cases expect, so finding it afterwards proves that nothing was
  // stored.
  const LONG untouched = 12345;
  // The outcome depends on the size of the value and not on its type: 2 and 4 bytes fit, 8 bytes
  // are too many. The text "one" takes 8 bytes as well, three characters and a terminator of two
  // bytes each.
  const Case cases[] = {
      {"key absent: nothing stored", false, REG_NONE, {}, untouched},
      {"value absent", true, REG_NONE, {}, ERROR_FILE_NOT_FOUND},
      {"4-byte value", true, REG_DWORD, {1, 0, 0, 0}, ERROR_SUCCESS},
      {"shorter value", true, REG_BINARY, {1, 2}, ERROR_SUCCESS},
      {"longer value", true, REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}, ERROR_MORE_DATA},
      {"text value", true, REG_SZ, {'o', 0, 'n', 0, 'e', 0, 0, 0}, ERROR_MORE_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra");
    if (c.createKey) {
      HKEY key = nullptr;
      ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                ERROR_SUCCESS);
      // REG_NONE leaves the key empty, which tells "key there, value missing" apart from "no key
      // at all".
      if (c.type != REG_NONE)
        ::RegSetValueExW(key, L"ScanHid", 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
      ::RegCloseKey(key);
    }
    // Must come before Create, which does the read; otherwise the status of the previous case
    // could pass for this one.
    ScanHidStatus = untouched;
    CZentrovaDlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
    EXPECT_EQ(ScanHidStatus, c.expected);
    dialog.DestroyWindow();
  }
  // SetUp does not reset this global, so the test puts it back itself.
  ScanHidStatus = 0;
}

TEST_F(MainDialogTest, ChangedControllerCountReturnsToTheGeneralTab) {
  CZentrovaDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  dialog.ShowWindow(SW_SHOW);
  CTouchTabCtrl& tab = dialog.GetTabCtrl();

  struct Step {
    const char* name;
    int shownTab;  // tab the user chose before the device change
    int controllers;
    int expectedTab;
  };
  // The steps share one dialog and build on each other: each count is compared with the one
  // before, starting from 0. So 1, 1, 2, 0, 0 means changed, same, changed, changed, same, and the
  // tab goes back to 0 only on a change.
  const Step steps[] = {
      {"first change with a controller present", 1, 1, 0},
      {"same count again: stays", 1, 1, 1},
      {"a controller more", 3, 2, 0},
      {"all gone", 4, 0, 0},
      {"still none", 2, 0, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Each step first leaves the General tab, since a return to tab 0 could not be seen from
    // there.
    ClickTab(tab, s.shownTab);
    ASSERT_EQ(tab.GetCurSel(), s.shownTab);
    sensilink_recorder::CurrentScript().touchPanels = s.controllers;
    dialog.SendMessage(WM_DEVICECHANGE, 0x0007 /* DBT_DEVNODES_CHANGED */, 0);
    EXPECT_EQ(tab.GetCurSel(), s.expectedTab);
    EXPECT_TRUE(::IsWindowVisible(tab.GetPage(s.expectedTab)->m_hWnd));
    EXPECT_EQ(VisiblePageCount(dialog), 1);
    EXPECT_EQ(LastControllerCount, s.controllers);
  }
  dialog.DestroyWindow();
}

TEST_F(MainDialogTest, PrivateMessageReappliesTextsButNotTheGeneralPages) {
  CZentrovaDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  const std::vector<std::wstring> captions = TabCaptions(dialog);
  const std::wstring title = dialog.GetWindowText();

  // Spoil every text the user could see.
  dialog.SetWindowText(L"x");
  dialog.SetDlgItemText(IDOK, L"x");
  dialog.SetDlgItemText(IDCANCEL, L"x");
  for (int i = 0; i < dialog.GetTabCtrl().GetItemCount(); ++i) dialog.GetTabCtrl().SetPageCaption(i, L"x");
  // Holds only controls that had a text and really took the "x". One that ignores or alters the
  // new text could not show later whether it was restored.
  std::vector<std::pair<HWND, std::wstring>> pageTexts;  // (control, text it had)
  for (HWND page : PageWindows(dialog))
    for (HWND child = ::GetTopWindow(page); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      const std::wstring text = WindowText(child);
      if (text.empty()) continue;
      ::SetWindowTextW(child, L"x");
      if (WindowText(child) == L"x") pageTexts.emplace_back(child, text);
    }

  // Sent, so the texts have been applied again by the time the checks below run.
  dialog.SendMessage(WM_USER + 201);

  EXPECT_EQ(dialog.GetWindowText(), title);
  EXPECT_EQ(dialog.GetDlgItemText(IDOK), Text(L"FUNCTION LIST", L"IDOK"));
  EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), Text(L"FUNCTION LIST", L"IDCANCEL"));
  EXPECT_EQ(TabCaptions(dialog), captions);

  // Each page but the General page has texts back; the General page keeps the spoilt ones.
  std::vector<int> restoredPerPage(PageWindows(dialog).size(), 0);
  const std::vector<HWND> pages = PageWindows(dialog);
  for (const auto& [control, text] : pageTexts) {
    // Finds the page by the control's parent. The controls were collected as direct children of
    // the pages, so the search has to end on a page; the assertion below protects the index into
    // restoredPerPage.
    size_t page = 0;
    while (page < pages.size() && ::GetParent(control) != pages[page]) ++page;
    ASSERT_LT(page, pages.size());
    const std::wstring now = WindowText(control);
    if (page == 0)
      EXPECT_EQ(now, L"x") << "General page control " << ::GetDlgCtrlID(control);
    else if (now == text)
      ++restoredPerPage[page];
  }
  // One restored text per page is enough, so a control whose text the message leaves alone does
  // not fail the test.
  for (size_t page = 1; page < pages.size(); ++page) EXPECT_GT(restoredPerPage[page], 0) << "page " << page;
  dialog.DestroyWindow();
}

TEST_F(MainDialogTest, IconForTheTaskBarAndDragging) {
  CZentrovaDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  // The same icon handle has to answer all three requests: big, small and dragging.
  const LRESULT big = dialog.SendMessage(WM_GETICON, ICON_BIG);
  EXPECT_NE(big, 0);
  EXPECT_EQ(dialog.SendMessage(WM_GETICON, ICON_SMALL), big);
  EXPECT_EQ(dialog.SendMessage(WM_QUERYDRAGICON), big);
  EXPECT_TRUE(dialog.GetExStyle() & WS_EX_APPWINDOW);
  dialog.DestroyWindow();
}

namespace {
// Set by the test, read by the timer that fires inside the modal loop.
CZentrovaDlg* modalDialog = nullptr;
int focusedControl = 0;
WPARAM keyToSend = 0;
// Null until the timer has run. The test checks it after the loop, so a dialog that ended before
// the key was pressed does not pass.
HWND keyTarget = nullptr;

// Stops its timer first, because a timer set with SetTimer repeats until it is killed. The key is
// posted and not sent: only a message taken from the queue passes through the modal loop, where
// Esc and Enter are turned into dialog commands. A sent one would go straight to the control.
void CALLBACK PressKeyInGeneralPage(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  keyTarget = modalDialog->GetGeneralPage().GetDlgItem(focusedControl);
  ::SetFocus(keyTarget);
  ::PostMessageW(keyTarget, WM_KEYDOWN, keyToSend, 0);
}

// Ends a dialog that the key did not end, so that the case fails instead of hanging.
constexpr INT_PTR kNotEndedByTheKey = 99;
// Runs only when the key had no effect for five seconds. The result 99 matches neither IDOK nor
// IDCANCEL.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  modalDialog->EndDialog(static_cast<int>(kNotEndedByTheKey));
}
}  // namespace

TEST_F(MainDialogTest, KeysInAPageReachTheMainDialogInTheModalLoop) {
  struct Case {
    const char* name;
    int control;  // control of the General page that has the focus
    WPARAM key;
    INT_PTR expected;
  };
  const Case cases[] = {
      {"Esc in the controller list cancels", IDC_DEVICE_LIST, VK_ESCAPE, IDCANCEL},
      {"Enter in the controller list is OK", IDC_DEVICE_LIST, VK_RETURN, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZentrovaDlg dialog;
    modalDialog = &dialog;
    focusedControl = c.control;
    keyToSend = c.key;
    keyTarget = nullptr;
    ::SetTimer(nullptr, 0, 200, &PressKeyInGeneralPage);
    // Both timers must be set before DoModal, which does not return until the dialog has ended.
    // The id is kept to kill this timer afterwards; left running, it could fire in the loop of the
    // next case and end that dialog.
    const UINT_PTR giveUp = ::SetTimer(nullptr, 0, 5000, &GiveUp);
    EXPECT_EQ(dialog.DoModal(), c.expected);
    ::KillTimer(nullptr, giveUp);
    EXPECT_NE(keyTarget, nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
  }
}

namespace {
// Counts WM_ICONERASEBKGND, the message that the dialog's paint handling sends before it draws the
// icon, and passes each message on so that the behaviour stays that of the main dialog.
class CWatchedMainDialog : public CZentrovaDlg {
 public:
  int iconBackgroundErases = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ICONERASEBKGND) ++iconBackgroundErases;
    return CZentrovaDlg::WindowProc(message, wParam, lParam);
  }
};
}  // namespace

TEST_F(MainDialogTest, MinimizedDialogPaintsItsIcon) {
  CWatchedMainDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  dialog.ShowWindow(SW_SHOW);
  ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_EQ(dialog.iconBackgroundErases, 0) << "a dialog that is not minimized paints as usual";

  // A minimized window has no client area to invalidate here, so the paint is sent.
  dialog.ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(dialog.IsIconic());
  dialog.SendMessage(WM_PAINT);
  EXPECT_EQ(dialog.iconBackgroundErases, 1);
  dialog.DestroyWindow();
}

TEST_F(MainDialogTest, DisplayChangeReachesTheMonitorPage) {
  CZentrovaDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  CMonitorPage& monitor = dialog.GetMonitorPage();
  ASSERT_TRUE(monitor.m_hWnd);
  // A paint settles the layout and clears the flag, so that finding it set later can only come
  // from the display change.
  monitor.SendMessage(WM_PAINT);
  ASSERT_FALSE(monitor.LayoutPending);

  // The system sends it to the top-level window only.
  dialog.SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_TRUE(monitor.LayoutPending);
  dialog.DestroyWindow();
}
