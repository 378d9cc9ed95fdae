#include "SystemProbes.h"

#include "ProgramPath.h"

namespace {

constexpr UINT kWindowsDirectoryBuffer = 261;

}  // namespace

static_assert(sizeof(OSVERSIONINFOEXW) == 284, "extended version structure");
static_assert(sizeof(OSVERSIONINFOW) == 276, "basic version structure");

int WindowsVersionClassWith(BOOL(WINAPI* getVersion)(OSVERSIONINFOW*)) {
  OSVERSIONINFOEXW extended;
  ZeroMemory(&extended, sizeof extended);
  extended.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  if (getVersion(reinterpret_cast<OSVERSIONINFOW*>(&extended)))
    return VersionClassFor(extended.dwMajorVersion, extended.dwMinorVersion, extended.dwPlatformId);
  OSVERSIONINFOW basic;
  ZeroMemory(&basic, sizeof basic);
  basic.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  if (getVersion(&basic)) return VersionClassFor(basic.dwMajorVersion, basic.dwMinorVersion, basic.dwPlatformId);
  return 0;
}

int GetWindowsVersionClass() { return WindowsVersionClassWith(GetVersionExW); }

std::optional<std::wstring> FileVersionText(const std::wstring& file) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) return std::nullopt;
  if (!fixed || length == 0) return std::nullopt;
  return FormatFileVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

int DriverVersionTextFor(const std::wstring& windowsDirectory, int versionClass, wchar_t* buffer, int capacity) {
  auto text = FileVersionText(DriverFilePath(windowsDirectory, versionClass));
  if (!text) return 0;
  return CopyDriverVersionText(*text, buffer, capacity);
}

int GetDriverVersionText(wchar_t* buffer, int capacity) {
  wchar_t directory[kWindowsDirectoryBuffer] = {};
  UINT length = GetWindowsDirectoryW(directory, kWindowsDirectoryBuffer);
  if (length < 3 || length >= kWindowsDirectoryBuffer) return 0;
  return DriverVersionTextFor(std::wstring(directory, length), GetWindowsVersionClass(), buffer, capacity);
}

int ProgramVersionTextFor(const std::wstring& file, wchar_t* buffer) {
  if (buffer)
    for (int i = 0; i < 4; ++i) buffer[i] = 0;
  auto text = FileVersionText(file);
  if (!text) return 0;
  return CopyProgramVersionText(*text, buffer);
}

int GetProgramVersionText(wchar_t* buffer) {
  auto program = ProgramFilePath();
  if (!program) {
    if (buffer)
      for (int i = 0; i < 4; ++i) buffer[i] = 0;
    return 0;
  }
  return ProgramVersionTextFor(*program, buffer);
}

std::optional<std::vector<BYTE>> ReadTokenGroups(DWORD initialSize) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_READ, &token)) return std::nullopt;
  std::vector<BYTE> groups(initialSize ? initialSize : 1);
  bool read = false;
  for (int attempt = 0; attempt < 4 && !read; ++attempt) {
    DWORD needed = 0;
    if (GetTokenInformation(token, TokenGroups, groups.data(), static_cast<DWORD>(groups.size()), &needed)) {
      read = true;
    } else if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > groups.size()) {
      groups.resize(needed);
    } else {
      break;
    }
  }
  CloseHandle(token);
  if (!read) return std::nullopt;
  return groups;
}

int GroupsIncludeAdministrators(const TOKEN_GROUPS* groups) {
  if (!groups) return 0;
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                &administrators))
    return 0;
  int found = 0;
  for (DWORD i = 0; i < groups->GroupCount && !found; ++i) {
    DWORD attributes = groups->Groups[i].Attributes;
    if (!(attributes & SE_GROUP_ENABLED) || (attributes & SE_GROUP_USE_FOR_DENY_ONLY)) continue;
    if (groups->Groups[i].Sid && EqualSid(groups->Groups[i].Sid, administrators)) found = 1;
  }
  FreeSid(administrators);
  return found;
}

int IsUserAdministrator() {
  auto groups = ReadTokenGroups();
  if (!groups) return 0;
  return GroupsIncludeAdministrators(reinterpret_cast<const TOKEN_GROUPS*>(groups->data()));
}
