#include "VersionText.h"

#include <cstdio>
#include <cwchar>

int VersionClassFor(unsigned long major, unsigned long minor, unsigned long platform) {
  if (major == 3 && minor == 51) return 351;
  if (major == 4 && minor == 0) {
    if (platform == kPlatformWin32Nt) return 400;
    if (platform == kPlatformWin32Windows) return 95;
    return 0;
  }
  if (major == 4 && minor == 10) return 98;
  if (major == 4 && minor == 90) return 99;
  if (major == 5 && minor == 0) return 2000;
  if (major == 5 && (minor == 1 || minor == 2)) return 2003;
  if (major == 6) return 2006;
  return 0;
}

bool IsLegacyVersionClass(int versionClass) { return versionClass == 95 || versionClass == 98 || versionClass == 99; }

std::wstring DriverFilePath(const std::wstring& windowsDirectory, int versionClass) {
  std::wstring path = windowsDirectory;
  if (path.empty() || path.back() != L'\\') path += L'\\';
  path += IsLegacyVersionClass(versionClass) ? L"system\\KlvSer.VXD" : L"system32\\drivers\\zntrser.sys";
  return path;
}

std::wstring FormatFileVersion(uint32_t versionMs, uint32_t versionLs) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%d.%d.%d.%d", static_cast<int>(versionMs >> 16), static_cast<int>(versionMs & 0xFFFF),
                static_cast<int>(versionLs >> 16), static_cast<int>(versionLs & 0xFFFF));
  return text;
}

int CopyDriverVersionText(const std::wstring& text, wchar_t* buffer, int capacity) {
  if (!buffer || capacity < static_cast<int>(text.size())) return 0;
  std::wmemcpy(buffer, text.data(), text.size());
  return 1;
}

int CopyProgramVersionText(const std::wstring& text, wchar_t* buffer) {
  if (!buffer) return 0;
  for (int i = 0; i < 4; ++i) buffer[i] = 0;
  if (text.size() <= 4 || text.size() > static_cast<size_t>(kProgramVersionMaxLength)) return 0;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}
