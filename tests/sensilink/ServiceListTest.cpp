// A program takes the touch service's published controller list only from the process
// that owns the session's window of class "sensilink"; otherwise it finds the
// controllers itself (here: none, the configuration names no ports).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestEnvironment.h"
#include "sensilink.h"

namespace {

const wchar_t kListKey[] = L"Software\\Zentra\\Sensilink touch service";

std::wstring SessionValue() {
  DWORD session = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
  return L"Session " + std::to_wstring(session);
}

void Publish(const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kListKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key, SessionValue().c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(value.data()),
                   static_cast<DWORD>(value.size()));
  ::RegCloseKey(key);
}

void Unpublish() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kListKey, SessionValue().c_str()); }

// A window of the service's class, owned by this process.
struct StandInServiceWindow {
  HWND window = nullptr;
  StandInServiceWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"sensilink";
    ::RegisterClassW(&wc);
    window = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"sensilink", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               wc.hInstance, nullptr);
  }
  ~StandInServiceWindow() { ::DestroyWindow(window); }
};

TEST(PublishedServiceList, OnlyTheWindowOwnersListIsTaken) {
  const std::string list = "COM5\tPANEL-A\nCOM6\tPANEL-B\n";
  const std::string self = std::to_string(::GetCurrentProcessId());
  struct Case {
    const char* what;
    bool window;
    std::string value;
    int controllers;
  } cases[] = {
      {"the service's own list", true, self + "\n" + list, 2},
      {"an empty list", true, self + "\n", 0},
      {"a list left by a service that died", true, std::to_string(::GetCurrentProcessId() + 4) + "\n" + list, 0},
      {"no process id", true, list, 0},
      {"no service window", false, self + "\n" + list, 0},
  };
  for (const Case& c : cases) {
    Publish(c.value);
    {
      std::unique_ptr<StandInServiceWindow> service;
      if (c.window) service = std::make_unique<StandInServiceWindow>();
      sensilink_test::Configured configured("");
      EXPECT_EQ(GetTouchPanels(), c.controllers) << c.what;
    }
    Unpublish();
  }
}

}  // namespace
