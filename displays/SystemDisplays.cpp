#include "SystemDisplays.h"

#include <optional>

namespace displays {

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR handle, HDC, LPRECT, LPARAM param) {
  auto* monitors = reinterpret_cast<std::vector<SystemMonitor>*>(param);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(handle, &info)) {
    const RECT& r = info.rcMonitor;
    monitors->push_back({{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

// One REG_DWORD value of HKLM "SOFTWARE\Zentra"; the key is opened for reading only and never created.
std::optional<uint32_t> StoredValue(const wchar_t* name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD value = 0, size = sizeof value, type = 0;
  const LSTATUS status = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
  return value;
}

}  // namespace

std::vector<SystemMonitor> SystemMonitors() {
  std::vector<SystemMonitor> monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) {
    // No monitor reported: the primary screen as the system metrics give it.
    monitors.push_back({{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}, true});
  }
  return monitors;
}

RECT DisplayRect(int number) {
  const monitor::Rect r = ChooseDisplay(SystemMonitors(), number, StoredValue);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace displays
