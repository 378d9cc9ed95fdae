// F1 in the windows of the real main dialog, the key routed as the dialog's message loop
// routes it (focused window first, then each parent): the main dialog, the Settings page and
// the About page open their topics of the current language's help file; the General,
// compensation and Monitor pages open nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "HelpTestSupport.h"
#include "PageTestSupport.h"
#include "Recorder.h"
#include "app/ZentrovaDlg.h"
#include "framework/Framework.h"
#include "res/resource.h"
#include "text/LanguageSelection.h"

namespace rec = sensilink_recorder;

namespace {

using pagetest::Pump;

HWND FirstChild(HWND window) { return ::GetWindow(window, GW_CHILD); }

TEST(HelpHooks, F1InEachWindowOfTheMainDialog) {
  rec::Reset();
  rec::CurrentScript().touchPanels = 2;
  rec::CurrentScript().controllerNames = {{0, "SERPANEL-A"}, {1, "HIDPANEL-B"}};
  helptest::RegisteredHelpServer server(helptest::TestDirectory() + L"help_standin.dll");
  helptest::HelpLog log;

  CZentrovaDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_ZENTROVA_DIALOG, nullptr));
  dialog.ShowWindow(SW_SHOW);
  Pump();

  const std::wstring dir = helptest::TestDirectory();
  struct Case {
    const char* what;
    HWND focus;  // the window the key is for
    WORD language;
    HWND caller;  // expected caller; null: no help opens
    std::wstring file;
    bool shift;
  } cases[] = {
      {"main dialog button", dialog.GetDlgItem(IDOK), 0x0409, dialog.m_hWnd, dir + L"Zentra.chm::/Introduction.htm",
       false},
      {"main dialog, German", dialog.GetDlgItem(IDCANCEL), 0x0407, dialog.m_hWnd,
       dir + L"Zentra_de.chm::/Introduction.htm", false},
      {"Settings page control", FirstChild(dialog.GetSettingPage().m_hWnd), 0x0C0A, dialog.GetSettingPage().m_hWnd,
       dir + L"Zentra_es.chm::/Settings.htm", false},
      {"Shift+F1 in the Settings page", FirstChild(dialog.GetSettingPage().m_hWnd), 0x040A,
       dialog.GetSettingPage().m_hWnd, dir + L"Zentra.chm::/Settings.htm", true},
      {"About page control", dialog.GetAboutPage().GetDlgItem(IDC_APPLICATION_NAME), 0x1001,
       dialog.GetAboutPage().m_hWnd, dir + L"Zentra_ar.chm::/About.htm", false},
      {"General page list", dialog.GetGeneralPage().GetDlgItem(IDC_DEVICE_LIST), 0x0409, nullptr, L"", false},
      {"compensation page control", FirstChild(dialog.GetCompesationPage().m_hWnd), 0x0409, nullptr, L"", false},
      {"Monitor page control", FirstChild(dialog.GetMonitorPage().m_hWnd), 0x0409, nullptr, L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(nullptr, c.focus);
    log.Clear();
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    CurrentLanguageId = c.language;  // a language change counts at the next F1

    MSG msg = {};
    msg.hwnd = c.focus;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1;
    msg.lParam = 0x003B0001;
    PreTranslateTree(&msg);

    auto calls = log.Calls();
    if (!c.caller) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(c.file, calls[0].file);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c.caller), calls[0].caller);
    EXPECT_EQ(0u, calls[0].command);
  }
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_SHIFT] = 0;
  ::SetKeyboardState(keys);
  dialog.DestroyWindow();
}

}  // namespace
