#include "ServiceList.h"

#ifdef _WIN32
#include <windows.h>

#include "ServiceLink.h"
#endif

namespace sensilink {

std::string EncodeServiceList(uint64_t window, const std::vector<ServiceController>& controllers) {
  return std::to_string(window) + "\n" + EncodeControllerList(controllers);
}

std::optional<std::vector<ServiceController>> DecodeServiceList(const std::string& value, uint64_t window) {
  const size_t end = value.find('\n');
  if (end == std::string::npos || end == 0 || value.compare(0, end, std::to_string(window)) != 0) return std::nullopt;
  return DecodeControllerList(value.substr(end + 1));
}

#ifdef _WIN32

std::wstring ServiceListValueName() {
  DWORD session = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
  return L"Session " + std::to_wstring(session);
}

std::optional<std::vector<ServiceController>> PublishedServiceControllers(bool& running) {
  HWND window = ::FindWindowW(kServiceWindowClass, nullptr);
  running = window != nullptr;
  if (!running) return std::nullopt;
  char value[kServiceListMax];
  DWORD size = sizeof value;
  if (::RegGetValueW(HKEY_CURRENT_USER, kServiceListKey, ServiceListValueName().c_str(), RRF_RT_REG_BINARY, nullptr,
                     value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return DecodeServiceList(std::string(value, size), reinterpret_cast<uintptr_t>(window));
}

#else

std::wstring ServiceListValueName() { return L""; }
std::optional<std::vector<ServiceController>> PublishedServiceControllers(bool& running) {
  running = false;
  return std::nullopt;
}

#endif

}  // namespace sensilink
