// The General page against the real touch library with simulated controllers: the rows
// as the controllers answer, a silent controller, Refresh Device, and the command lines
// the companion stand-ins receive from the calibration and free-draw buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneralFixture.h"
#include "TestProcess.h"
#include "pages/base/AppState.h"
#include "app/ZentrovaDlg.h"
#include "pages/general/GeneralPage.h"
#include "res/resource.h"
#include "sensilink.h"

using namespace generaltest;

namespace {

using Table = std::vector<std::vector<std::wstring>>;

// Writes a library configuration of simulated controllers ("[sim NAME]" sections) into
// dir and initializes the library with it.
void StartLibrary(const std::wstring& dir, const std::vector<std::string>& controllers) {
  // Each controller text is a whole section and is set off by an empty line. The store file is put
  // beside the configuration, in the test's own directory.
  std::string text = "[library]\r\nports = none\r\nstore = " + Utf8(dir) + "\\store.txt\r\n";
  for (const auto& c : controllers) text += "\r\n" + c;
  std::wstring path = dir + L"\\sensilink.ini";
  // Share mode 0 keeps everyone else out while the handle is open, so the file must be closed
  // before the library is to read it.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  ::SetEnvironmentVariableW(L"SENSILINK_CONFIG", path.c_str());
  // Comes last: the configuration has to be on disk and its path in the environment before the
  // library starts.
  InitialSensilink(0, -1);
}

// Word 55 is 0 here and 1 in kHidPanel; the rows expected below show displays 1 and 2 for them.
const std::string kSerialPanel = "[sim SERPANEL-A]\r\nkind = serial\r\nidentity = V1.2\r\nwords = 55=0\r\n";
const std::string kHidPanel = "[sim HIDPANEL-B]\r\nkind = hid\r\nidentity = V2.05\r\nwords = 55=1\r\n";
// Has an identity although it never answers, so V9 must not turn up in the list.
const std::string kSilentPanel = "[sim SILENT-C]\r\nkind = serial\r\nidentity = V9\r\nfaults = silent\r\n";

// Unlike the recorder's fixture, this one leaves starting the library to each test. StartLibrary
// has to come before CreatePage, because the page lists the controllers as it is created.
class GeneralSimTest : public ::testing::Test {
 protected:
  void CreatePage() {
    UseLanguage(L"English.ini");
    ASSERT_TRUE(page.Create(IDD_GENERAL_PAGE, &host.Wnd()));
    page.SetMainDialog(&mainDialog);
    page.ShowWindow(SW_SHOW);
    Pump();
  }
  HWND List() { return page.GetDlgItem(IDC_DEVICE_LIST); }
  void Click(int id) { pagetest::Click(page, id); }

  TempDirectory dir;
  HostWindow host;
  CZentrovaDlg mainDialog;
  CGeneralPage page;
};

TEST_F(GeneralSimTest, RowsShowWhatEachControllerAnswers) {
  StartLibrary(dir.Path(), {kSerialPanel, kHidPanel, kSilentPanel});
  // The silent controller counts as present, so the page must give it a row even though it answers
  // nothing.
  ASSERT_EQ(3, GetTouchPanels());
  CreatePage();
  EXPECT_EQ((Table{{L"SERPANEL-A", L"V1.2", L"1"},
                   {L"HIDPANEL-B", L"V2.05", L"2"},
                   {L"SILENT-C", L"", L"0"}}),  // no identity, no screen number
            Rows(List()));
  EXPECT_EQ(1, CurrentControllerNumber);
}

TEST_F(GeneralSimTest, RefreshDeviceKeepsTheControllersAndMakesTheFirstCurrent) {
  StartLibrary(dir.Path(), {kSerialPanel, kHidPanel});
  CreatePage();
  SelectListRow(List(), 1);
  // If the selection had not taken effect, the 1 expected after the refresh would prove nothing.
  ASSERT_EQ(2, CurrentControllerNumber);
  mainDialog.SetControllerChanged(0);
  Click(IDC_SCAN_BTN);
  EXPECT_EQ((Table{{L"SERPANEL-A", L"V1.2", L"1"}, {L"HIDPANEL-B", L"V2.05", L"2"}}), Rows(List()));
  EXPECT_EQ(1, CurrentControllerNumber);
  EXPECT_EQ(0, page.m_controllerList.SelectedRow);
  EXPECT_EQ(1, mainDialog.GetControllerChanged());
}

TEST_F(GeneralSimTest, ButtonsStartTheCompanionsWithTheirCommandLines) {
  StartLibrary(dir.Path(), {kSerialPanel, kHidPanel});
  CreatePage();
  // argv holds the arguments joined by "|", so "-D1|-9|-S|-I" stands for four of them. commandLine
  // is the raw text, where the leading space of " -1" still shows; when it is empty it is not
  // compared.
  struct Case {
    const char* what;
    int button;
    int current;
    const wchar_t* log;
    std::string argv;  // empty: nothing is started
    std::string commandLine;
  } cases[] = {
      {"calibration, controller 2", IDC_PTS9, 2, L"Calibrix.log", "-D1|-9|-S|-I", ""},
      {"calibration, controller 1", IDC_PTS9, 1, L"Calibrix.log", "-D0|-9|-S|-I", ""},
      {"calibration, controller 3 of 2", IDC_PTS9, 3, L"Calibrix.log", "", ""},
      {"calibration, no controller", IDC_PTS9, 0, L"Calibrix.log", "", ""},
      {"free draw, display 1", IDC_FREE_BTN, 1, L"Inkcheck.log", "-1", " -1"},
      {"free draw, display 2", IDC_FREE_BTN, 2, L"Inkcheck.log", "-2", " -2"},
      {"free draw, no controller", IDC_FREE_BTN, 0, L"Inkcheck.log", "-0", " -0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory logs;
    ScopedEnvironment logDir(L"ZENTROVA_COMPANION_LOG_DIR", logs.Path());
    // Set directly, so that 3 and 0 can be tried although the list holds controllers 1 and 2.
    CurrentControllerNumber = c.current;
    Click(c.button);
    EXPECT_TRUE(::IsWindowEnabled(page.GetDlgItem(c.button)));
    std::wstring log = logs.Path() + L"\\" + c.log;
    // No wait is needed to be sure that nothing was started, since a calibration would already
    // have ended by now.
    if (c.argv.empty()) {
      // Calibrix runs through the library, which returns once the program has ended.
      EXPECT_TRUE(ReadRecords(log).empty());
      continue;
    }
    // Free draw does not wait for its program, so the record may appear only after the click has
    // returned.
    auto records = WaitForRecords(log, 1);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(c.argv, records[0].argv);
    if (!c.commandLine.empty()) {
      EXPECT_EQ(c.commandLine, records[0].commandLine);
    }
  }
}

}  // namespace
