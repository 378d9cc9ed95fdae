// Stand-in for HTML Help's control, registered in a test prefix in place of hhctrl.ocx.
// Its HtmlHelpW (ordinal 15) records every call as one line of the file named by the
// environment variable ZENTROVA_HELP_LOG (UTF-8): caller window, file, command, data.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  if (!text) return "(null)";
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], bytes, nullptr, nullptr);
  return out;
}

}  // namespace

extern "C" HWND WINAPI StandInHtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
  wchar_t logPath[MAX_PATH * 4] = {};
  if (GetEnvironmentVariableW(L"ZENTROVA_HELP_LOG", logPath, MAX_PATH * 4) == 0) return nullptr;
  FILE* log = _wfopen(logPath, L"ab");
  if (!log) return nullptr;
  std::fprintf(log, "%llx\t%s\t%u\t%llu\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(caller)),
               Utf8(file).c_str(), command, static_cast<unsigned long long>(data));
  std::fclose(log);
  return nullptr;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
