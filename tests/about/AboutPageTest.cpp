// The About page under Wine, against the recording stand-in of the touch library: its
// texts and their sources, the program's version line, the serial driver line that
// follows the current controller, the language update and the F1 hook.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GeneralFixture.h"
#include "HelpTestSupport.h"
#include "Recorder.h"
#include "pages/base/AppState.h"
#include "pages/about/AboutPage.h"
#include "pages/help/HelpFiles.h"
#include "res/resource.h"
#include "text/IniTextFile.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"
#include "text/UiText.h"

using namespace generaltest;
namespace rec = sensilink_recorder;

namespace {

// Each test gets a freshly created, visible page inside a host window. The language and the
// current controller are globals that tests change, so SetUp sets both again each time instead of
// relying on what the last test left.
class AboutPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().touchPanels = 2;
    // Names are keyed from 0 while CurrentControllerNumber counts from 1: number 1 reads
    // "SERPANELx", which shows the driver line, and number 2 reads "HIDPANEL-B", which hides it.
    rec::CurrentScript().controllerNames = {{0, "SERPANELx"}, {1, "HIDPANEL-B"}};
    UseLanguage(L"English.ini");
    CurrentControllerNumber = 1;
    // A fatal failure in SetUp keeps the test body from running, so no test works on a page
    // without a window.
    ASSERT_TRUE(page.Create(IDD_ABOUT_PAGE, &host.Wnd()));
    page.ShowWindow(SW_SHOW);
    Pump();
  }

  HWND Item(int id) { return page.GetDlgItem(id); }
  // IsWindowVisible also looks at the parent windows, so this can be true only while the page and
  // its host are shown.
  bool DriverLineVisible() { return ::IsWindowVisible(Item(IDC_RS232_VERSION)) != FALSE; }

  // Declared before the page because members are destroyed in reverse order: the page goes first,
  // then the window it was created in.
  HostWindow host;
  CAboutPage page;
};

TEST_F(AboutPageTest, TextsComeFromTheirFiles) {
  IniTextFile index(ProgramDir() + L"language.ini");
  struct Case {
    int id;
    std::wstring expected;
  } cases[] = {
      {IDC_PROGRAM_VERSION, std::wstring(L"Version: ") + ZENTROVA_EXPECTED_VERSION},
      // Language-independent texts, from "language.ini" itself.
      {IDC_COPYRIGHT, index.GetString(L"ABOUT_PAGE", L"IDC_COPYRIGHT")},
      {IDC_COMPANY, index.GetString(L"ABOUT_PAGE", L"IDC_COMPANY")},
      {IDC_WEB_TEXT, index.GetString(L"ABOUT_PAGE", L"IDC_WEB_TEXT")},
      // From the language text file.
      {IDC_APPLICATION_NAME, GetUiText(L"ABOUT_PAGE", L"IDC_APPLICATION_NAME")},
      {IDC_ABOUT_TEXT, GetUiText(L"ABOUT_PAGE", L"IDC_ABOUT_TEXT")},
  };
  for (const auto& c : cases) {
    // An empty expected text would equal an empty control, so a text missing on both sides would
    // otherwise pass.
    EXPECT_FALSE(c.expected.empty()) << c.id;
    EXPECT_EQ(c.expected, Text(Item(c.id))) << c.id;
    // Compares font handles, so a different font object of the same look fails too.
    EXPECT_EQ(reinterpret_cast<LRESULT>(UiFont), ::SendMessageW(Item(c.id), WM_GETFONT, 0, 0)) << c.id;
  }
  // The about text is loaded although its control never shows.
  EXPECT_FALSE(::IsWindowVisible(Item(IDC_ABOUT_TEXT)));
  EXPECT_NE(0, ::SendMessageW(Item(IDC_ABOUT_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
}

TEST_F(AboutPageTest, DriverLineOnlyForASerialPanel) {
  struct Case {
    const char* name;
    int current;
    bool shown;
  } cases[] = {
      {"SERPANELx", 1, true},   {"SERPANEL", 1, true},   {"serpanel", 1, false},  // letter case counts
      {"SerPanel-9", 1, false}, {"SERPANE", 1, false},                            // shorter than the prefix
      {"", 1, false},           {"SERPANELx", 0, false},  // no current controller: the name of index -1 is read
  };
  std::wstring label = GetUiText(L"ABOUT_PAGE", L"IDC_RS232_VERSION");
  ASSERT_FALSE(label.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec::CurrentScript().controllerNames = {{0, c.name}};
    CurrentControllerNumber = c.current;
    // Drops the reads made by SetUp and by earlier cases, so a match below can only come from this
    // repaint.
    rec::ClearCalls();
    Repaint(page.m_hWnd);
    EXPECT_EQ(c.shown, DriverLineVisible());
    auto calls = rec::Calls();
    // The name is read on each repaint, also when the line stays hidden: current 1 gives
    // "GetControllerName(0, 20)", current 0 gives "GetControllerName(-1, 20)".
    std::string expectedRead = "GetControllerName(" + std::to_string(c.current - 1) + ", 20)";
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), expectedRead));
    if (c.shown) {
      // No driver file in this prefix: the label, ": " and no version.
      EXPECT_EQ(label + L": ", Text(Item(IDC_RS232_VERSION)));
      EXPECT_EQ(reinterpret_cast<LRESULT>(UiFont), ::SendMessageW(Item(IDC_RS232_VERSION), WM_GETFONT, 0, 0));
    }
  }
}

TEST_F(AboutPageTest, DriverLineShowsTheDriverFileVersion) {
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring driver = std::wstring(windows) + L"\\system32\\drivers\\zntrser.sys";
  // The test deletes this file at its end, so it stops here if one exists already; the copy's last
  // argument likewise refuses to overwrite.
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(driver.c_str())) << "a driver file is installed";
  ASSERT_TRUE(::CopyFileW((ProgramDir() + L"version_fixture_5001.dll").c_str(), driver.c_str(), TRUE));

  Repaint(page.m_hWnd);
  // From here on only EXPECT checks are used: a failing ASSERT would return before the file is
  // deleted, and the leftover would stop the next run at the check above.
  EXPECT_TRUE(DriverLineVisible());
  EXPECT_EQ(GetUiText(L"ABOUT_PAGE", L"IDC_RS232_VERSION") + L": 5.0.0.1", Text(Item(IDC_RS232_VERSION)));
  // Another controller becomes current: the line goes at the next repaint.
  CurrentControllerNumber = 2;
  Repaint(page.m_hWnd);
  EXPECT_FALSE(DriverLineVisible());
  ::DeleteFileW(driver.c_str());
}

TEST_F(AboutPageTest, LanguageUpdateChangesOnlyTheLanguageTexts) {
  std::vector<std::wstring> before;
  const int fixed[] = {IDC_COPYRIGHT, IDC_COMPANY, IDC_WEB_TEXT, IDC_PROGRAM_VERSION};
  // Filled in the order of the fixed array, since the last loop pairs both by index.
  for (int id : fixed) before.push_back(Text(Item(id)));
  std::wstring englishName = Text(Item(IDC_APPLICATION_NAME));

  UseLanguage(L"German.ini");
  page.UpdateGUILanguage();
  EXPECT_EQ(GetUiText(L"ABOUT_PAGE", L"IDC_APPLICATION_NAME"), Text(Item(IDC_APPLICATION_NAME)));
  EXPECT_EQ(GetUiText(L"ABOUT_PAGE", L"IDC_ABOUT_TEXT"), Text(Item(IDC_ABOUT_TEXT)));
  // GetUiText now answers in German, so the English text is read straight from its file. If both
  // were equal, the checks above would pass even with a page that had changed nothing.
  EXPECT_NE(GetUiText(L"ABOUT_PAGE", L"IDC_ABOUT_TEXT"), [] {
    IniTextFile english(ProgramDir() + L"English.ini");
    return english.GetString(L"ABOUT_PAGE", L"IDC_ABOUT_TEXT");
  }());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], Text(Item(fixed[i]))) << fixed[i];
}

TEST_F(AboutPageTest, F1OpensTheAboutTopicAndIsNotConsumed) {
  helptest::RegisteredHelpServer server(helptest::TestDirectory() + L"help_standin.dll");
  helptest::HelpLog log;
  // This id decides the help file: SetUp loaded English.ini, yet Zentra_de.chm is expected below.
  CurrentLanguageId = 0x0407;

  MSG msg = {};
  // The key goes to a child control, while the help call must name the page itself as caller.
  msg.hwnd = Item(IDC_APPLICATION_NAME);
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F1;
  BOOL handled = page.PreTranslateMessage(&msg);
  EXPECT_EQ(::IsDialogMessageW(page.m_hWnd, &msg), handled);  // the base dialog's answer
  auto calls = log.Calls();
  // Exactly one call, although the same F1 message also went through IsDialogMessageW; the ASSERT
  // also guards calls[0].
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(ProgramDir() + L"Zentra_de.chm::/About.htm", calls[0].file);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(page.m_hWnd), calls[0].caller);

  log.Clear();
  msg.wParam = VK_F2;
  page.PreTranslateMessage(&msg);
  EXPECT_TRUE(log.Calls().empty());
}

}  // namespace
