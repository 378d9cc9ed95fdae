// The General page and its controller list under Wine, against the recording stand-in of
// the touch library: rows, columns, the current-controller transitions, the custom-drawn
// highlight, Refresh Device and the buttons that start the companion programs.
#include <windows.h>
#include <commctrl.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GeneralFixture.h"
#include "Recorder.h"
#include "TestProcess.h"
#include "pages/base/AppState.h"
#include "app/ZentrovaDlg.h"
#include "pages/general/ControllerListRules.h"
#include "pages/general/GeneralPage.h"
#include "res/resource.h"
#include "text/IniTextFile.h"
#include "text/LanguageRules.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"
#include "text/UiText.h"

using namespace generaltest;
namespace rec = sensilink_recorder;

namespace {

using Table = std::vector<std::vector<std::wstring>>;
// Row backgrounds the custom drawing must give: dark blue for the current controller's row, white
// for the others.
constexpr COLORREF kCurrentRow = RGB(0, 0, 180);
constexpr COLORREF kOtherRow = RGB(255, 255, 255);

// Keeps the calls that begin with one of the prefixes, in the order recorded. Prefixes are
// compared because a recorded call carries its arguments, as in "GetScreenNumber(100)"; the break
// keeps a call that matches two prefixes from being added twice.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    for (const auto& prefix : prefixes) {
      if (call.compare(0, prefix.size(), prefix) == 0) {
        out.push_back(call);
        break;
      }
    }
  }
  return out;
}

// SetUp scripts the recorder with two controllers, and its callbacks read identities, openFails
// and onReceive only when they are called. A test can therefore change how a controller behaves
// after the page exists. CreatePage is a separate step so that a test can alter the script before
// the page first lists the controllers.
class GeneralPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::Script& script = rec::CurrentScript();
    script.touchPanels = 2;
    script.controllerNames = {{0, "SERPANEL-A"}, {1, "HIDPANEL-B"}};
    // A handle is 100 plus the controller's index, so that replyFunction can get the index back:
    // handle 101 is controller 1. Looking up an index that is not in openFails inserts false, so a
    // controller opens unless a test says otherwise.
    script.open = [this](int index) { return openFails[index] ? SL_INVALID_HANDLE : SL_HANDLE(100 + index); };
    script.replyFunction = [this](SL_HANDLE handle, const rec::Bytes& sent, int) -> rec::Bytes {
      // Called before the request is examined, so a test can look at the page in the middle of a
      // rebuild.
      if (onReceive) onReceive();
      // The identity request is 01 4F 49 0D. The reply has the same frame, 0x01 in front and 0x0D
      // behind, around the text from identities; a different request gets an empty reply.
      rec::Bytes identityRequest{0x01, 'O', 'I', 0x0D};
      if (sent != identityRequest) return {};
      auto it = identities.find(static_cast<int>(handle - 100));
      if (it == identities.end()) return {};  // silent controller
      rec::Bytes reply{0x01};
      reply.insert(reply.end(), it->second.begin(), it->second.end());
      reply.push_back(0x0D);
      return reply;
    };
    script.screenNumber = 0;
    UseLanguage(L"English.ini");
    CurrentControllerNumber = 0;
  }

  void CreatePage() {
    // Whatever runs inside Create has no main dialog set yet. Pump at the end handles the messages
    // that showing the page has queued, so that tests start from a settled page.
    ASSERT_TRUE(page.Create(IDD_GENERAL_PAGE, &host.Wnd()));
    page.SetMainDialog(&mainDialog);
    page.ShowWindow(SW_SHOW);
    Pump();
  }

  HWND List() { return page.GetDlgItem(IDC_DEVICE_LIST); }
  // Rows count from 0 and CurrentControllerNumber from 1, so row 1 goes with controller 2. With no
  // current controller the pair is -1 and 0.
  int SelectedRow() { return page.m_controllerList.SelectedRow; }
  int ListSelectionCount() { return static_cast<int>(::SendMessageW(List(), LVM_GETSELECTEDCOUNT, 0, 0)); }

  // Selection as a click on a row or on empty space changes it: the list view notifies the
  // page with LVN_ITEMCHANGED.
  void SelectRow(int row) {
    LVITEMW state = {};
    // The mask names the state bits that the message may change; bits outside it keep their value.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  }
  void ClearSelection() {
    LVITEMW state = {};
    // Focus is not in the mask, so only the selection is taken away. The item index -1 in the
    // message applies the change to all rows at once.
    state.stateMask = LVIS_SELECTED;
    ::SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  }
  void Click(int id) { pagetest::Click(page, id); }

 public:
  // Keyed by controller index. Erasing an entry makes that controller silent, which is not the
  // same as failing to open.
  std::map<int, std::string> identities{{0, "V1.2"}, {1, "V2.05"}};
  std::map<int, bool> openFails;
  std::function<void()> onReceive;

  // Members are destroyed in reverse order, so the page goes before the main dialog and the host
  // window that it refers to. Keep the page last.
  HostWindow host;
  CZentrovaDlg mainDialog;  // no window: the page uses its ControllerChanged flag
  CGeneralPage page;
};

TEST_F(GeneralPageTest, InitializationListsControllersAndMakesTheFirstCurrent) {
  CreatePage();
  EXPECT_EQ((Table{{L"SERPANEL-A", L"V1.2", L"1"}, {L"HIDPANEL-B", L"V2.05", L"1"}}), Rows(List()));
  EXPECT_EQ(0, SelectedRow());
  EXPECT_EQ(1, CurrentControllerNumber);
  // Choosing the first controller at the start does not count as a change; the flag is for later
  // switches.
  EXPECT_EQ(0, mainDialog.GetControllerChanged());
  EXPECT_EQ(0, ListSelectionCount());  // current only through the custom drawing

  EXPECT_EQ(3, ColumnCount(List()));
  EXPECT_EQ(L"Controller", ColumnHeading(List(), 0));
  EXPECT_EQ(L"Firmware", ColumnHeading(List(), 1));
  EXPECT_EQ(L"Display", ColumnHeading(List(), 2));
  RECT client = {};
  ::GetClientRect(List(), &client);
  // The list's real width depends on the dialog template and the font, so the expected widths are
  // worked out from the client width found here. Fixed numbers are checked in the test for a width
  // of 400.
  ControllerColumnWidths widths = ColumnWidthsForClientWidth(client.right);
  EXPECT_EQ(widths.name, ColumnWidth(List(), 0));
  EXPECT_EQ(widths.firmware, ColumnWidth(List(), 1));
  EXPECT_EQ(widths.display, ColumnWidth(List(), 2));
  EXPECT_EQ(0x130u, static_cast<DWORD>(::SendMessageW(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)));
}

TEST_F(GeneralPageTest, InitializationTextsFontsPictureAndHiddenAdvance) {
  CreatePage();
  // Pairs each control with the section and key its text must come from. IDC_PTS9 takes its text
  // from COMPESATION_PAGE, unlike the others.
  struct Expected {
    int id;
    const wchar_t* section;
    const wchar_t* key;
  } texts[] = {
      {IDC_CONTROLLER_STATIC, L"GENERAL_PAGE", L"IDC_CONTROLLER_STATIC"},
      {IDC_LANGUAGE_STATIC, L"GENERAL_PAGE", L"IDC_LANGUAGE_STATIC"},
      {IDC_PTS9, L"COMPESATION_PAGE", L"IDC_PTS9"},
      {IDC_FREE_BTN, L"GENERAL_PAGE", L"IDC_FREE_BTN"},
      {IDC_ADVANCE_BTN, L"GENERAL_PAGE", L"IDC_ADVANCE_BTN"},
      {IDC_SCAN_BTN, L"GENERAL_PAGE", L"IDC_SCAN_BTN"},
  };
  for (const auto& t : texts) {
    std::wstring expected = GetUiText(t.section, t.key);
    // If the key were missing, an empty expected text would match a blank control and the next
    // check would prove nothing.
    EXPECT_FALSE(expected.empty()) << t.key;
    EXPECT_EQ(expected, Text(page.GetDlgItem(t.id))) << t.key;
  }
  EXPECT_EQ(GetUiText(L"APPLICATION_TITLE", L"TITLE_NAME"), Text(page.m_hWnd));
  for (int id : {IDC_CONTROLLER_STATIC, IDC_LANGUAGE_STATIC, IDC_LANGUAGE_COMBO, IDC_PTS9, IDC_FREE_BTN,
                 IDC_ADVANCE_BTN, IDC_SCAN_BTN, IDC_DEVICE_LIST}) {
    // Compares handles, so each control must use the shared UiFont itself and not a font that
    // merely looks the same.
    EXPECT_EQ(reinterpret_cast<LRESULT>(UiFont), ::SendMessageW(page.GetDlgItem(id), WM_GETFONT, 0, 0)) << id;
  }
  EXPECT_FALSE(::IsWindowVisible(page.GetDlgItem(IDC_ADVANCE_BTN)));
  // IsWindowVisible also needs every parent to be visible. This check therefore shows that the
  // page is on screen and that the Advance button above is hidden by its own state.
  EXPECT_TRUE(::IsWindowVisible(page.GetDlgItem(IDC_SCAN_BTN)));
  EXPECT_NE(0, ::SendMessageW(page.GetDlgItem(IDC_MAIN_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
  // The Advance dialog's window exists from initialization on, hidden and without owner.
  ASSERT_NE(nullptr, page.m_advanceDialog.m_hWnd);
  EXPECT_FALSE(::IsWindowVisible(page.m_advanceDialog.m_hWnd));
  EXPECT_EQ(nullptr, ::GetWindow(page.m_advanceDialog.m_hWnd, GW_OWNER));

  // The languages of "language.ini" beside the program, the stored one selected.
  IniTextFile index(ProgramDir() + L"language.ini");
  // The expected count and first name are read from the same index file, so the test holds for
  // whatever languages that file lists.
  std::vector<std::wstring> keys;
  index.GetKeyNames(L"LANGUAGES", keys);
  ASSERT_FALSE(keys.empty());
  HWND combo = page.GetDlgItem(IDC_LANGUAGE_COMBO);
  EXPECT_EQ(static_cast<LRESULT>(keys.size()), ::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(index.GetString(L"LANGUAGES", keys[0]), page.m_languageCombo.GetLBText(0));
}

TEST_F(GeneralPageTest, NoControllersMeansNoCurrentController) {
  rec::CurrentScript().touchPanels = 0;
  // A stale number, set before the page exists, shows that initialization resets it to 0 and does
  // not just leave it alone.
  CurrentControllerNumber = 5;
  CreatePage();
  EXPECT_TRUE(Rows(List()).empty());
  EXPECT_EQ(-1, SelectedRow());
  EXPECT_EQ(0, CurrentControllerNumber);
  EXPECT_EQ(3, ColumnCount(List()));
}

TEST_F(GeneralPageTest, RowsAreReadControllerByControllerNameFirmwareDisplay) {
  CreatePage();
  // Drops the calls made while the page was created, leaving those of a single fill. Controller 0
  // must be read completely, on handle 100, before controller 1 is touched.
  rec::ClearCalls();
  page.FillControllerList();
  EXPECT_EQ(
      (std::vector<std::string>{"GetControllerName(0, 20)", "SendData(100, 01 4F 49 0D)", "GetScreenNumber(100)",
                                "GetControllerName(1, 20)", "SendData(101, 01 4F 49 0D)", "GetScreenNumber(101)"}),
      Only(rec::Calls(), {"GetControllerName", "SendData", "GetScreenNumber"}));
}

TEST_F(GeneralPageTest, ARowIsAddedWhateverFails) {
  // Only the second row is compared, as the changes aim at controller 1. The name is read by
  // index, not by handle, so a controller that cannot be opened still shows it, with blank
  // firmware and display 0. A screen number that can be read is shown plus one, so 1 gives "2".
  struct Case {
    const char* what;
    std::function<void(GeneralPageTest&)> setup;
    std::vector<std::wstring> row1;
  } cases[] = {
      {"name unreadable",
       [](GeneralPageTest&) { rec::CurrentScript().controllerNames.erase(1); },
       {L"", L"V2.05", L"1"}},
      {"identity unanswered", [](GeneralPageTest& t) { t.identities.erase(1); }, {L"HIDPANEL-B", L"", L"1"}},
      {"cannot be opened", [](GeneralPageTest& t) { t.openFails[1] = true; }, {L"HIDPANEL-B", L"", L"0"}},
      {"screen number 1",
       [](GeneralPageTest&) { rec::CurrentScript().screenNumber = 1; },
       {L"HIDPANEL-B", L"V2.05", L"2"}},
  };
  CreatePage();
  for (const auto& c : cases) {
    // Undoes what the previous case did to the script, such as the erased name or the changed
    // screen number. SetUp leaves identities and openFails as they are, so these are restored
    // separately, and all of it must come before the case's own setup.
    SetUp();
    identities = {{0, "V1.2"}, {1, "V2.05"}};
    openFails.clear();
    c.setup(*this);
    page.FillControllerList();
    Table rows = Rows(List());
    // Has to stop the test on failure, since rows[1] is read next.
    ASSERT_EQ(2u, rows.size()) << c.what;
    EXPECT_EQ(c.row1, rows[1]) << c.what;
  }
}

TEST_F(GeneralPageTest, ColumnsForAClientWidthOf400) {
  CreatePage();
  // Size the list so that its client area is 400 pixels wide.
  RECT window = {}, client = {};
  ::GetWindowRect(List(), &window);
  ::GetClientRect(List(), &client);
  // Width of the borders and whatever else lies outside the client area. Added to 400 it gives the
  // window width that leaves exactly 400 inside.
  int frame = (window.right - window.left) - client.right;
  ::SetWindowPos(List(), nullptr, 0, 0, 400 + frame, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
  ::GetClientRect(List(), &client);
  ASSERT_EQ(400, client.right);

  page.BuildControllerColumns();
  // The widths are whole pixels: 133, 166 and 100 make 399, one less than the client width, so the
  // columns fit without horizontal scrolling.
  EXPECT_EQ(133, ColumnWidth(List(), 0));
  EXPECT_EQ(166, ColumnWidth(List(), 1));
  EXPECT_EQ(100, ColumnWidth(List(), 2));
  // The old rows and columns are gone: three columns, no rows until the next fill.
  EXPECT_EQ(3, ColumnCount(List()));
  EXPECT_TRUE(Rows(List()).empty());
  // A second build must replace the columns; if it only added to them there would be six.
  page.BuildControllerColumns();
  EXPECT_EQ(3, ColumnCount(List()));
}

TEST_F(GeneralPageTest, SelectingARowMakesItsControllerCurrent) {
  CreatePage();
  // Selecting goes through the list view's notification, so this covers the page's handler too:
  // row 1 must give controller number 2 and raise the flag.
  SelectRow(1);
  EXPECT_EQ(1, SelectedRow());
  EXPECT_EQ(2, CurrentControllerNumber);
  EXPECT_EQ(1, mainDialog.GetControllerChanged());

  // A click into empty space takes the list-view selection away; nothing else changes.
  mainDialog.SetControllerChanged(0);
  ClearSelection();
  EXPECT_EQ(0, ListSelectionCount());
  EXPECT_EQ(1, SelectedRow());
  EXPECT_EQ(2, CurrentControllerNumber);
  EXPECT_EQ(0, mainDialog.GetControllerChanged());
}

TEST_F(GeneralPageTest, HighlightFollowsSelectedRowThroughRebuilds) {
  CreatePage();
  Repaint(List());
  // The list view has no selection of its own at this point, so the blue can only come from the
  // custom drawing.
  EXPECT_EQ(kCurrentRow, RowBackground(List(), 0));
  EXPECT_EQ(kOtherRow, RowBackground(List(), 1));

  SelectRow(1);
  ClearSelection();      // so that the list view's own highlight cannot be what is seen
  Repaint(page.m_hWnd);  // the page's repaint rebuilds the rows
  Repaint(List());
  EXPECT_EQ(0, ListSelectionCount());
  // Two rows and not four: the rebuild empties the list before it fills it.
  EXPECT_EQ(2u, Rows(List()).size());
  EXPECT_EQ(1, SelectedRow());
  EXPECT_EQ(2, CurrentControllerNumber);
  EXPECT_EQ(kOtherRow, RowBackground(List(), 0));
  EXPECT_EQ(kCurrentRow, RowBackground(List(), 1));
}

TEST_F(GeneralPageTest, RepaintRereadsEveryController) {
  CreatePage();
  SelectRow(1);
  // Controllers gone without a notification: fewer rows, the current number stays.
  rec::CurrentScript().touchPanels = 1;
  rec::ClearCalls();
  Repaint(page.m_hWnd);
  EXPECT_EQ(1u, Rows(List()).size());
  // Row 1 no longer exists, yet the row and the number both stay. A repaint only renews the rows;
  // it does not choose a current controller, which is left to a device change or Refresh Device.
  EXPECT_EQ(2, CurrentControllerNumber);
  EXPECT_EQ(1, SelectedRow());
  // With one panel left, a single name read also shows that the repaint filled the list just once.
  EXPECT_EQ(1u, Only(rec::Calls(), {"GetControllerName"}).size());
}

TEST_F(GeneralPageTest, DeviceChangeMakesControllerOneCurrent) {
  CreatePage();
  SelectRow(1);
  ClearSelection();
  // Row 1, number 2 and a cleared flag all differ from what the device change must leave behind,
  // so none of the checks below can pass on old state.
  mainDialog.SetControllerChanged(0);

  // SendMessageW returns only after the handler has run, so the new state can be read at once
  // without pumping messages.
  EXPECT_EQ(0, ::SendMessageW(page.m_hWnd, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0));
  EXPECT_EQ(0, SelectedRow());
  EXPECT_EQ(1, CurrentControllerNumber);
  EXPECT_EQ(1, mainDialog.GetControllerChanged());
  EXPECT_EQ(0, ListSelectionCount());
  Repaint(List());
  EXPECT_EQ(kCurrentRow, RowBackground(List(), 0));
  EXPECT_EQ(kOtherRow, RowBackground(List(), 1));

  // All controllers gone: none is current, ControllerChanged keeps its value.
  rec::CurrentScript().touchPanels = 0;
  // Both start values are needed: with one alone, a flag left untouched could not be told from a
  // flag set to that value.
  for (int flag : {0, 1}) {
    mainDialog.SetControllerChanged(flag);
    // The previous round has left 0 here, so a number is put back for the page to clear again.
    CurrentControllerNumber = 1;
    EXPECT_EQ(0, ::SendMessageW(page.m_hWnd, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0));
    EXPECT_TRUE(Rows(List()).empty());
    EXPECT_EQ(-1, SelectedRow());
    EXPECT_EQ(0, CurrentControllerNumber);
    EXPECT_EQ(flag, mainDialog.GetControllerChanged());
  }
}

TEST_F(GeneralPageTest, RefreshDeviceRescansInOrderAroundTheLibraryMessageAndPause) {
  for (bool libraryWindow : {true, false}) {
    SCOPED_TRACE(libraryWindow ? "library window present" : "no library window");
    // Test processes that make a window of the library's class take turns.
    HANDLE turn = ::CreateMutexW(nullptr, FALSE, L"ZentrovaTestLibraryWindow");
    ::WaitForSingleObject(turn, INFINITE);
    {
      // Declared inside the block so that the window is destroyed and its thread joined before the
      // mutex is released. Otherwise the next process could find this window still there.
      std::unique_ptr<LibraryWindow> library;
      if (libraryWindow) library = std::make_unique<LibraryWindow>();
      SetUp();
      // The second round uses the page of the first; a page is created only once in each test.
      if (!page.m_hWnd) CreatePage();
      // Starts from row 1, controller 2 and a cleared flag, the opposite of what the refresh must
      // produce.
      SelectRow(1);
      ClearSelection();
      mainDialog.SetControllerChanged(0);

      // Both flags start true and are and-ed at each request for a reply, so one request made with
      // the button enabled or with another cursor turns them false for good.
      bool buttonDisabledDuringRebuild = true;
      bool waitCursorDuringRebuild = true;
      HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
      onReceive = [&] {
        buttonDisabledDuringRebuild &= !::IsWindowEnabled(page.GetDlgItem(IDC_SCAN_BTN));
        waitCursorDuringRebuild &= ::GetCursor() == wait;
      };
      rec::ClearCalls();
      LONGLONG start = NowMicroseconds();
      Click(IDC_SCAN_BTN);
      LONGLONG end = NowMicroseconds();
      // The hook holds references to locals of this block, so it must be gone before they are.
      onReceive = nullptr;

      auto rescan = Only(rec::Calls(), {"ScanSerialDevice", "ReenumDevice", "ScanAllDevice", "GetTouchPanels"});
      // Only the first four calls matter here. The rebuild that follows may ask for the panels
      // again, and those calls must not upset the comparison.
      rescan.resize(std::min<size_t>(rescan.size(), 4));
      EXPECT_EQ(
          (std::vector<std::string>{"ScanSerialDevice()", "ReenumDevice()", "ScanAllDevice()", "GetTouchPanels()"}),
          rescan);
      // Times are in microseconds, so the click has to last at least half a second, with or
      // without a library window.
      EXPECT_GE(end - start, 500000);
      if (library) {
        // Creating the window has emptied the log, so the one arrival belongs to this click. It
        // must lie at least 450 ms before the end, which allows 50 ms of the 500 ms pause for the
        // message to reach the other thread. A message posted after the pause would arrive only
        // shortly before the end and fail.
        auto arrivals = library->Arrivals();
        ASSERT_EQ(1u, arrivals.size());
        EXPECT_EQ(0x0414u, arrivals[0].message);
        EXPECT_EQ(0u, arrivals[0].wParam);
        EXPECT_EQ(0, arrivals[0].lParam);
        // Posted before the pause, not after it.
        EXPECT_GE(end - arrivals[0].microseconds, 450000);
      }
      EXPECT_TRUE(buttonDisabledDuringRebuild);
      EXPECT_TRUE(waitCursorDuringRebuild);
      // The button is disabled only while the rescan runs; by the time the click returns it must
      // work again.
      EXPECT_TRUE(::IsWindowEnabled(page.GetDlgItem(IDC_SCAN_BTN)));
      EXPECT_EQ(0, SelectedRow());
      EXPECT_EQ(1, CurrentControllerNumber);
      EXPECT_EQ(1, mainDialog.GetControllerChanged());
    }
    ::ReleaseMutex(turn);
    ::CloseHandle(turn);
  }
}

TEST_F(GeneralPageTest, FourPointCalibrationCommandLines) {
  // Controllers count from 1 but the -D argument counts from 0, so controller 2 gives -D1. A
  // number of 0, or one above the panels present, must start nothing.
  struct Case {
    int current;
    int panels;
    std::vector<std::string> started;
  } cases[] = {
      {2, 2, {"ExecuteCalibration(Calibrix.exe -D1 -9 -S -I)"}},
      {1, 2, {"ExecuteCalibration(Calibrix.exe -D0 -9 -S -I)"}},
      {3, 2, {}},  // beyond the controllers present
      {0, 2, {}},  // no current controller
      {1, 0, {}},
  };
  CreatePage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    rec::CurrentScript().touchPanels = c.panels;
    // Set directly, without going through the list, so that numbers no row stands for can be tried
    // as well.
    CurrentControllerNumber = c.current;
    rec::ClearCalls();
    Click(IDC_PTS9);
    auto calls = rec::Calls();
    EXPECT_EQ(c.started, Only(calls, {"ExecuteCalibration"}));
    EXPECT_TRUE(::IsWindowEnabled(page.GetDlgItem(IDC_PTS9)));
    // The rows are rebuilt after the calibration program has run.
    auto execute = std::find_if(calls.begin(), calls.end(),
                                [](const std::string& s) { return s.rfind("ExecuteCalibration", 0) == 0; });
    // Searching from the end finds the last name read, and base() points one past it. With the
    // calibration at position 3 and the last name at 5, base() is at 6 and 3 < 6 holds. A
    // calibration after the last read would sit at or beyond base().
    auto lastName = std::find_if(calls.rbegin(), calls.rend(),
                                 [](const std::string& s) { return s.rfind("GetControllerName", 0) == 0; });
    // Without panels no name is read, so there is no position to compare.
    if (c.panels > 0) {
      ASSERT_NE(calls.rend(), lastName);
      EXPECT_TRUE(execute == calls.end() || execute < lastName.base());
      EXPECT_EQ(static_cast<size_t>(c.panels), Rows(List()).size());
    }
    // The button leaves the number alone, even a 3 that lies beyond the two controllers.
    EXPECT_EQ(c.current, CurrentControllerNumber);
  }
}

TEST_F(GeneralPageTest, FreeDrawStartsInkcheckWithTheDisplayNumber) {
  // The number after the dash is the screen number plus one, so screen 1 gives " -2". When the
  // screen number cannot be read the number is 0, and the program is started all the same, unlike
  // calibration.
  struct Case {
    int current;
    short screenNumber;
    std::string commandLine;
  } cases[] = {
      {1, 0, " -1"},
      {2, 1, " -2"},
      {0, 0, " -0"},  // no current controller: the screen number read fails
      {3, 0, " -0"},  // past the last controller
  };
  CreatePage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    // A fresh directory for each case, so that the single record expected below cannot be one from
    // the case before.
    TempDirectory logs;
    // Must be set before the click, because a process receives its environment when it is started.
    ScopedEnvironment logDir(L"ZENTROVA_COMPANION_LOG_DIR", logs.Path());
    rec::CurrentScript().screenNumber = c.screenNumber;
    CurrentControllerNumber = c.current;
    Click(IDC_FREE_BTN);
    EXPECT_TRUE(::IsWindowEnabled(page.GetDlgItem(IDC_FREE_BTN)));
    // The started program runs on its own and may write its record after the click has returned,
    // hence the wait.
    auto records = WaitForRecords(logs.Path() + L"\\Inkcheck.log", 1);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(c.commandLine, records[0].commandLine);
  }
}

TEST_F(GeneralPageTest, LanguageUpdateKeepsTheCurrentRowAndRenewsTheColumns) {
  CreatePage();
  SelectRow(1);
  ClearSelection();
  // Read while English is still current, to compare after the switch.
  std::wstring advanceText = Text(page.GetDlgItem(IDC_ADVANCE_BTN));

  UseLanguage(L"German.ini");
  page.UpdateGUILanguage();
  EXPECT_EQ(GetUiText(L"GENERAL_PAGE", L"IDC_DEVICE_LIST_ITEM3"), ColumnHeading(List(), 2));
  // The literal shows that the German text was really loaded. The check above alone would also
  // pass if both sides still gave the English "Display".
  EXPECT_EQ(L"Monitor", ColumnHeading(List(), 2));
  EXPECT_EQ(3, ColumnCount(List()));
  EXPECT_EQ(2u, Rows(List()).size());
  EXPECT_EQ(1, SelectedRow());
  EXPECT_EQ(2, CurrentControllerNumber);
  EXPECT_EQ(GetUiText(L"GENERAL_PAGE", L"IDC_SCAN_BTN"), Text(page.GetDlgItem(IDC_SCAN_BTN)));
  EXPECT_EQ(GetUiText(L"COMPESATION_PAGE", L"IDC_PTS9"), Text(page.GetDlgItem(IDC_PTS9)));
  // The Advance button is left alone: hidden, with its old text.
  EXPECT_EQ(advanceText, Text(page.GetDlgItem(IDC_ADVANCE_BTN)));
  EXPECT_FALSE(::IsWindowVisible(page.GetDlgItem(IDC_ADVANCE_BTN)));
  Repaint(List());
  // The columns have been built anew, so the highlight must be drawn again from SelectedRow, the
  // list view's own selection having been cleared above.
  EXPECT_EQ(kCurrentRow, RowBackground(List(), 1));
}

TEST_F(GeneralPageTest, LanguageListFromTheIndexFile) {
  CreatePage();
  // The stored position counts from 0, so 2 picks the third language. A position outside the list,
  // such as 7 among two languages or -1, leaves the combo box without a selection, which GetCurSel
  // reports as CB_ERR.
  struct Case {
    const char* what;
    std::vector<std::wstring> lines;
    std::vector<std::wstring> names;
    int selected;
  } cases[] = {
      {"stored position",
       {L"[LANGUAGES]", L"0409=English", L"0407=Deutsch", L"040C=Fran\u00e7ais", L"[SELECTED LANGUAGE]",
        L"CURRENT LANGUAGE=2"},
       {L"English", L"Deutsch", L"Fran\u00e7ais"},
       2},
      {"position beyond the list",
       {L"[LANGUAGES]", L"0409=English", L"0407=Deutsch", L"[SELECTED LANGUAGE]", L"CURRENT LANGUAGE=7"},
       {L"English", L"Deutsch"},
       CB_ERR},
      {"empty position reads as 0",
       {L"[LANGUAGES]", L"0409=English", L"0407=Deutsch", L"[SELECTED LANGUAGE]", L"CURRENT LANGUAGE="},
       {L"English", L"Deutsch"},
       0},
      {"negative position",
       {L"[LANGUAGES]", L"0409=English", L"[SELECTED LANGUAGE]", L"CURRENT LANGUAGE=-1"},
       {L"English"},
       CB_ERR},
      {"no languages", {L"[SELECTED LANGUAGE]", L"CURRENT LANGUAGE=0"}, {}, CB_ERR},
  };
  for (const auto& c : cases) {
    // The same combo box is filled again for each case, so names left over from the one before
    // would show up in the comparison.
    page.FillLanguageCombo(WriteTempFile(L"language.ini", c.lines));
    std::vector<std::wstring> names;
    for (int i = 0; i < page.m_languageCombo.GetCount(); ++i) names.push_back(page.m_languageCombo.GetLBText(i));
    EXPECT_EQ(c.names, names) << c.what;
    EXPECT_EQ(c.selected, page.m_languageCombo.GetCurSel()) << c.what;
  }
}

}  // namespace
