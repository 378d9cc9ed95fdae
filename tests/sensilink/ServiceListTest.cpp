// A program takes the touch service's published controller list only when it names the
// session's window of class "sensilink"; otherwise it finds the controllers itself (here:
// none, the configuration names no ports).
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

TEST(PublishedServiceList, OnlyTheListOfTheWindowFoundIsTaken) {
  struct Case {
    const char* what;
    bool window;
    int handleOffset;  // the value names the window's handle plus this
    bool named;        // the value names a window at all
    const char* rest;
    int controllers;
  } cases[] = {
      {"the service's own list", true, 0, true, "COM5\tPANEL-A\nCOM6\tPANEL-B\n", 2},
      {"an empty list", true, 0, true, "", 0},
      {"a list left by a service that died (its window gone)", true, 4, true, "COM5\tPANEL-A\n", 0},
      {"no window named", true, 0, false, "COM5\tPANEL-A\n", 0},
      {"no service window", false, 0, true, "COM5\tPANEL-A\n", 0},
  };
  for (const Case& c : cases) {
    {
      std::unique_ptr<StandInServiceWindow> service;
      if (c.window) service = std::make_unique<StandInServiceWindow>();
      const uintptr_t handle = service ? reinterpret_cast<uintptr_t>(service->window) : 0x1234;
      Publish((c.named ? std::to_string(handle + c.handleOffset) + "\n" : std::string()) + c.rest);
      sensilink_test::Configured configured("");
      EXPECT_EQ(GetTouchPanels(), c.controllers) << c.what;
    }
    Unpublish();
  }
}

}  // namespace
