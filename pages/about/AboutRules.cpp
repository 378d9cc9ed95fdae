#include "AboutRules.h"

namespace {
constexpr char kSerialPanelPrefix[] = "SERPANEL";
constexpr size_t kSerialPanelPrefixLength = sizeof(kSerialPanelPrefix) - 1;
}  // namespace

bool IsSerialPanelName(const std::string& controllerName) {
  return controllerName.compare(0, kSerialPanelPrefixLength, kSerialPanelPrefix) == 0 &&
         controllerName.size() >= kSerialPanelPrefixLength;
}

bool IsSerialPanelName(const std::wstring& controllerName) {
  if (controllerName.size() < kSerialPanelPrefixLength) return false;
  for (size_t i = 0; i < kSerialPanelPrefixLength; ++i) {
    if (controllerName[i] != static_cast<wchar_t>(kSerialPanelPrefix[i])) return false;
  }
  return true;
}

std::wstring ProgramVersionLine(const std::wstring& label, const std::wstring& versionText) {
  return label.empty() ? versionText : label + L" " + versionText;
}

std::wstring DriverVersionLine(const std::wstring& label, const std::wstring& versionText) {
  return label + L": " + versionText;
}
