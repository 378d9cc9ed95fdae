// Stands in for a companion program: waits a little, then writes its arguments and its
// working directory to the file named by SENSILINK_STUB_MARKER.
#include <windows.h>

#include <string>

int wmain() {
  Sleep(300);
  wchar_t marker[MAX_PATH];
  if (!GetEnvironmentVariableW(L"SENSILINK_STUB_MARKER", marker, MAX_PATH)) return 3;
  std::wstring line = GetCommandLineW();
  // Everything after the (quoted) program path.
  size_t start = 0;
  if (!line.empty() && line[0] == L'"')
    start = line.find(L'"', 1) + 1;
  else
    start = line.find(L' ');
  std::wstring args = start == std::wstring::npos ? L"" : line.substr(start);
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  std::wstring text = L"args=[" + args + L"]\ncwd=" + cwd + L"\n";
  HANDLE f = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 4;
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0], n, nullptr, nullptr);
  DWORD written;
  WriteFile(f, utf8.data(), static_cast<DWORD>(utf8.size() - 1), &written, nullptr);
  CloseHandle(f);
  return 0;
}
