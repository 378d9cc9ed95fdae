// Context help under Wine: which file and topic reach HtmlHelpW, and how HtmlHelpW is
// bound (registered HTML Help class, "hhctrl.ocx", ordinal 15, remembered failure).
#include "HelpTestSupport.h"

#include "pages/help/ContextHelp.h"
#include "pages/help/HtmlHelpBinding.h"
#include "text/LanguageSelection.h"

#include <gtest/gtest.h>

#include <string>

using helptest::HelpCall;
using helptest::HelpLog;
using helptest::RegisteredHelpServer;
using helptest::TestDirectory;

namespace {

// TestDirectory ends with a backslash, so the file name is simply appended. The two modules differ
// in whether they export ordinal 15, the one the binding looks for.
std::wstring StandIn() { return TestDirectory() + L"help_standin.dll"; }
std::wstring StandInWithoutOrdinal() { return TestDirectory() + L"help_standin_noordinal.dll"; }

// A window to act as the help caller.
struct CallerWindow {
  // STATIC is a system window class and needs no registration. The window is never shown; only its
  // handle matters, as the caller passed on to the help function.
  HWND hwnd = CreateWindowExW(0, L"STATIC", L"help caller", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ~CallerWindow() { DestroyWindow(hwnd); }
};

TEST(OpenHelpTopic, RegisteredClassGetsFileAndTopicForEachLanguage) {
  // Must be in place before help is first opened in this process, because the program's binder
  // tries only once and keeps the result.
  RegisteredHelpServer server(StandIn());
  HelpLog log;
  CallerWindow window;
  ASSERT_NE(nullptr, window.hwnd);

  // The low ten bits of a language id give the language and the upper six the variant. 0x0C04 and
  // 0x0804 are both language 0x04, but only the second has its own help file; likewise 0x0C0A gets
  // the Spanish file while 0x040A falls back to Zentra.chm. Comparing the language bits alone
  // would not be enough.
  struct Case {
    WORD languageId;
    const wchar_t* topic;
    const wchar_t* reference;  // after the program directory
  } cases[] = {
      {0x0409, kHelpTopicIntroduction, L"Zentra.chm::/Introduction.htm"},
      {0x0C04, kHelpTopicSettings, L"Zentra.chm::/Settings.htm"},  // not the PRC file
      {0x0804, kHelpTopicSettings, L"Zentra_cn.chm::/Settings.htm"},
      {0x0C0A, kHelpTopicAbout, L"Zentra_es.chm::/About.htm"},
      {0x040A, kHelpTopicAbout, L"Zentra.chm::/About.htm"},  // traditional sort
      {0x1001, kHelpTopicIntroduction, L"Zentra_ar.chm::/Introduction.htm"},
      {0x0407, kHelpTopicSettings, L"Zentra_de.chm::/Settings.htm"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that exactly one call can be expected from each opening.
    log.Clear();
    CurrentLanguageId = c.languageId;
    OpenHelpTopic(window.hwnd, c.topic);
    auto calls = log.Calls();
    ASSERT_EQ(1u, calls.size()) << std::hex << c.languageId;
    EXPECT_EQ(TestDirectory() + c.reference, calls[0].file);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(window.hwnd), calls[0].caller);
    EXPECT_EQ(0u, calls[0].command);  // HH_DISPLAY_TOPIC
    EXPECT_EQ(0u, calls[0].data);
  }
  // Bound once for the whole run.
  EXPECT_EQ(1, help::ProgramHtmlHelp().BindAttempts());
  EXPECT_EQ(GetModuleHandleW(StandIn().c_str()), help::ProgramHtmlHelp().Module());
}

TEST(OpenHelpTopic, F1HookOpensOnlyOnF1KeyDown) {
  RegisteredHelpServer server(StandIn());
  HelpLog log;
  CallerWindow window;
  CurrentLanguageId = 0x0419;

  MSG msg = {};
  msg.hwnd = window.hwnd;
  // Both the message and the key must match. VK_F1 is 0x70, which as a WM_CHAR is the letter "p",
  // so a hook that looked at the key value alone would open help while the user types.
  struct Case {
    UINT message;
    WPARAM key;
    bool opens;
  } cases[] = {
      {WM_KEYDOWN, VK_F1, true}, {WM_KEYUP, VK_F1, false},      {WM_KEYDOWN, VK_F2, false},
      {WM_CHAR, VK_F1, false},   {WM_SYSKEYDOWN, VK_F1, false},
  };
  for (const auto& c : cases) {
    log.Clear();
    msg.message = c.message;
    msg.wParam = c.key;
    EXPECT_EQ(c.opens, OpenHelpOnF1(&msg, window.hwnd, kHelpTopicSettings)) << c.message;
    auto calls = log.Calls();
    ASSERT_EQ(c.opens ? 1u : 0u, calls.size()) << c.message;
    if (c.opens) {
      EXPECT_EQ(TestDirectory() + L"Zentra_ru.chm::/Settings.htm", calls[0].file);
    }
  }
  // Auto-repeated key-downs open the topic again each time.
  log.Clear();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F1;
  msg.lParam = 0x40000001;  // previous key state down, repeat count 1
  OpenHelpOnF1(&msg, window.hwnd, kHelpTopicAbout);
  OpenHelpOnF1(&msg, window.hwnd, kHelpTopicAbout);
  EXPECT_EQ(2u, log.Calls().size());
}

// The binding rules, on a registry key of the test's own, so that each case can give the
// in-process server value a different form.
class HtmlHelpBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that overlap from sharing a key. Ids are used again over
    // time, so whatever an earlier run left under the same one is deleted first.
    m_subkey = L"Software\\ZentrovaTest\\HtmlHelp\\" + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str());
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str()); }

  // Writes the key's default value, which has no name. The type can be chosen freely, so that the
  // same text can also be stored as something other than a string; the size includes the
  // terminating null, as the registry expects for strings.
  void SetValue(DWORD type, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, m_subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    RegSetValueExW(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  std::wstring m_subkey;
};

TEST_F(HtmlHelpBinding, ServerPathRules) {
  SetEnvironmentVariableW(L"ZENTROVA_STANDIN_DIR", TestDirectory().c_str());
  // The registry text that uses this variable is short, but it grows to over 300 characters when
  // expanded, so the limit must hold for the expanded path.
  std::wstring longVariable(300, L'x');
  SetEnvironmentVariableW(L"ZENTROVA_LONG", longVariable.c_str());
  // 3 characters for "C:\", 252 for the name and 4 for ".dll" make 259, the longest path that
  // still fits 260 with its terminator. One more character must be refused, not cut off.
  std::wstring path259 = L"C:\\" + std::wstring(252, L'a') + L".dll";  // 259 + terminator = 260
  ASSERT_EQ(259u, path259.size());

  struct Case {
    const char* what;
    bool setValue;
    DWORD type;
    std::wstring value;
    std::optional<std::wstring> expected;
  } cases[] = {
      {"plain string", true, REG_SZ, StandIn(), StandIn()},
      {"expanded", true, REG_EXPAND_SZ, L"%ZENTROVA_STANDIN_DIR%help_standin.dll", StandIn()},
      {"REG_SZ is not expanded", true, REG_SZ, L"%ZENTROVA_STANDIN_DIR%x.dll",
       std::wstring(L"%ZENTROVA_STANDIN_DIR%x.dll")},
      {"fits exactly", true, REG_SZ, path259, path259},
      {"one too long", true, REG_SZ, path259 + L"x", std::nullopt},
      {"expansion too long", true, REG_EXPAND_SZ, L"C:\\%ZENTROVA_LONG%.dll", std::nullopt},
      {"empty", true, REG_SZ, L"", std::nullopt},
      {"not a string", true, REG_BINARY, L"C:\\a.dll", std::nullopt},
      {"no value", false, REG_SZ, L"", std::nullopt},
  };
  for (const auto& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str());
    if (c.setValue) {
      SetValue(c.type, c.value);
    } else {
      // Creates the key without a default value. The check after the loop covers the other way to
      // have no path, a key that does not exist.
      HKEY key = nullptr;
      RegCreateKeyExW(HKEY_CURRENT_USER, m_subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
      RegCloseKey(key);
    }
    EXPECT_EQ(c.expected, help::RegisteredServerPath(HKEY_CURRENT_USER, m_subkey.c_str())) << c.what;
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str());
  EXPECT_EQ(std::nullopt, help::RegisteredServerPath(HKEY_CURRENT_USER, m_subkey.c_str())) << "no key";
}

TEST_F(HtmlHelpBinding, RegisteredModuleComesFirst) {
  SetValue(REG_SZ, StandIn());
  help::HtmlHelpBinder binder(HKEY_CURRENT_USER, m_subkey, L"hhctrl.ocx");
  ASSERT_NE(nullptr, binder.Function());
  EXPECT_EQ(GetModuleHandleW(StandIn().c_str()), binder.Module());

  HelpLog log;
  binder.Function()(nullptr, L"x.chm::/About.htm", 0, 0);
  ASSERT_EQ(1u, log.Calls().size());
  EXPECT_EQ(L"x.chm::/About.htm", log.Calls()[0].file);
}

TEST_F(HtmlHelpBinding, FallsBackToHtmlHelpControlByName) {
  struct Case {
    const char* what;
    std::optional<std::wstring> value;
  } cases[] = {
      {"no registered server", std::nullopt},
      {"registered module missing", TestDirectory() + L"no_such_module.dll"},
      {"registered path too long", L"C:\\" + std::wstring(300, L'a') + L".dll"},
  };
  for (const auto& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str());
    if (c.value) SetValue(REG_SZ, *c.value);
    help::HtmlHelpBinder binder(HKEY_CURRENT_USER, m_subkey, StandIn());
    EXPECT_NE(nullptr, binder.Function()) << c.what;
    EXPECT_EQ(GetModuleHandleW(StandIn().c_str()), binder.Module()) << c.what;
  }
  // Wine's own control by name, as the program uses it, exports HtmlHelpW as ordinal 15.
  RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str());
  help::HtmlHelpBinder real(HKEY_CURRENT_USER, m_subkey, L"hhctrl.ocx");
  EXPECT_NE(nullptr, real.Function());
  EXPECT_EQ(GetModuleHandleW(L"hhctrl.ocx"), real.Module());
}

TEST_F(HtmlHelpBinding, FailureIsRemembered) {
  struct Case {
    const char* what;
    std::optional<std::wstring> registered;
    std::wstring fallback;
  } cases[] = {
      // A registered module without ordinal 15 fails; the control by name is not tried.
      {"no ordinal 15", StandInWithoutOrdinal(), StandIn()},
      {"nothing loads", std::nullopt, TestDirectory() + L"no_such_control.ocx"},
  };
  for (const auto& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_subkey.c_str());
    if (c.registered) SetValue(REG_SZ, *c.registered);
    // In the first case the fallback would work, so a null result shows that it was not tried.
    help::HtmlHelpBinder binder(HKEY_CURRENT_USER, m_subkey, c.fallback);
    EXPECT_EQ(nullptr, binder.Function()) << c.what;
    // No module is reported after a failure, even where the registered one exists and lacks only
    // the ordinal.
    EXPECT_EQ(nullptr, binder.Module()) << c.what;
    // Repairing the registration does not help: binding is not tried again.
    SetValue(REG_SZ, StandIn());
    EXPECT_EQ(nullptr, binder.Function()) << c.what;
    // Function has been called twice by now, yet only the first call tried to bind.
    EXPECT_EQ(1, binder.BindAttempts()) << c.what;
  }
}

}  // namespace
