#include "DeviceWatch.h"

#ifdef _WIN32
#include <windows.h>
#include <dbt.h>

#include <cstring>

#include "Library.h"
#include "ServiceList.h"
#include "ServicePipe.h"

namespace sensilink {

namespace {

const GUID kComPortInterface = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};
const GUID kHidInterface = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
constexpr UINT_PTR kSettleTimer = 1;
constexpr DWORD kWatchStackBytes = 64 * 1024;

BOOL CALLBACK TellWindow(HWND window, LPARAM watch) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process == ::GetCurrentProcessId() && window != reinterpret_cast<HWND>(watch))
    ::PostMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
  return TRUE;
}

void Follow(HWND watch) {
  Library& library = Library::Instance();
  bool changed = false;
  {
    std::lock_guard<std::recursive_mutex> guard(library.Lock());
    changed = library.FollowDeviceChange();
  }
  if (changed) ::EnumWindows(TellWindow, reinterpret_cast<LPARAM>(watch));
}

bool g_followDue = false;  // the watch's thread only

// The work is done after the sender has its answer, kDeviceSettleMs after the first
// message of a burst (a flood of them never holds it back for longer).
void FollowSoon(HWND window) {
  if (g_followDue) return;
  g_followDue = true;
  ::SetTimer(window, kSettleTimer, kDeviceSettleMs, nullptr);
}

LRESULT CALLBACK WatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE) {
    if (IsControllerDeviceChange(wParam, lParam)) FollowSoon(window);
    return TRUE;
  }
  if (message == WM_TIMER && wParam == kSettleTimer) {
    ::KillTimer(window, kSettleTimer);
    g_followDue = false;
    Follow(window);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void Register(HWND window, const GUID& interfaceClass) {
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = interfaceClass;
  ::RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

DWORD WINAPI Watch(void*) {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&WatchProcedure), &module);
  WNDCLASSW wc{};
  wc.lpfnWndProc = WatchProcedure;
  wc.hInstance = module;
  wc.lpszClassName = kDeviceWatchClass;
  ::RegisterClassW(&wc);
  // Top-level (never shown): the system's port broadcasts reach top-level windows only.
  HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, kDeviceWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  module, nullptr);
  if (!window) return 0;
  Register(window, kComPortInterface);
  Register(window, kHidInterface);
  // The service's published list: written at its every rescan. The key is volatile, as
  // the service makes it.
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kServiceListKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_NOTIFY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
    key = nullptr;
  HANDLE listChanged = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  auto arm = [&] {
    return key && ::RegNotifyChangeKeyValue(key, FALSE, REG_NOTIFY_CHANGE_LAST_SET, listChanged, TRUE) == ERROR_SUCCESS;
  };
  bool watching = arm();
  for (;;) {
    const DWORD woke = ::MsgWaitForMultipleObjects(watching ? 1 : 0, &listChanged, FALSE, INFINITE, QS_ALLINPUT);
    if (watching && woke == WAIT_OBJECT_0) {
      watching = arm();
      FollowSoon(window);
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
}

BOOL CALLBACK AnyWindow(HWND, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

}  // namespace

void StartDeviceWatch() {
  static bool started = false;  // under the library's lock
  if (started || InsideService()) return;
  bool windows = false;
  ::EnumThreadWindows(::GetCurrentThreadId(), AnyWindow, reinterpret_cast<LPARAM>(&windows));
  if (!windows) return;
  started = true;
  HANDLE thread = ::CreateThread(nullptr, kWatchStackBytes, Watch, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread) ::CloseHandle(thread);
}

DeviceChange DeviceChangeOf(uintptr_t wParam, intptr_t lParam) {
  DeviceChange change;
  change.event = static_cast<unsigned>(wParam);
  // Only the DBT_DEVICE... events carry a device record.
  if (!(wParam & 0x8000) || !lParam) return change;
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
  change.deviceType = header->dbch_devicetype;
  if (change.deviceType == DBT_DEVTYP_DEVICEINTERFACE &&
      header->dbch_size >= offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name)) {
    const GUID& c = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam)->dbcc_classguid;
    change.interfaceClass = IsEqualGUID(c, kComPortInterface) ? InterfaceClass::ComPort
                            : IsEqualGUID(c, kHidInterface)   ? InterfaceClass::Hid
                                                              : InterfaceClass::Other;
  }
  return change;
}

}  // namespace sensilink

#else

namespace sensilink {

void StartDeviceWatch() {}
DeviceChange DeviceChangeOf(uintptr_t wParam, intptr_t) {
  DeviceChange change;
  change.event = static_cast<unsigned>(wParam);
  return change;
}

}  // namespace sensilink

#endif
