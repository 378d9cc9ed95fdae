// Stand-in for one of the maker's companion programs (Calibrix, Inkcheck, Screenmap,
// Holdclick, Modeprep). Each run appends one line to "<Name>.log" beside the program
// (or in the directory named by ZENTROVA_COMPANION_LOG_DIR), UTF-8, fields separated by
// TAB:
//   <GetCommandLineW() exactly> TAB argc=<n> TAB argv=<argv[1]>|<argv[2]>|...
//   TAB show=<wShowWindow when STARTF_USESHOWWINDOW, else "-"> TAB cwd=<current directory>
// Holdclick also creates a hidden window of class "Holdclick" and lives until that
// window receives WM_DESTROY, or until ZENTROVA_HOLDCLICK_TIMEOUT_MS (default 30000)
// has passed.
#include <windows.h>
#include <shellapi.h>

#include <string>

#ifndef COMPANION_NAME
#error COMPANION_NAME must name the program
#endif
#define WIDEN2(x) L##x
#define WIDEN(x) WIDEN2(x)

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
  return out;
}

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024];
  DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length && length < 1024 ? std::wstring(value, length) : std::wstring();
}

std::wstring LogPath() {
  std::wstring directory = Environment(L"ZENTROVA_COMPANION_LOG_DIR");
  if (directory.empty()) {
    wchar_t self[32768];
    DWORD length = GetModuleFileNameW(nullptr, self, 32768);
    directory.assign(self, length);
    directory.erase(directory.find_last_of(L'\\') + 1);
  } else if (directory.back() != L'\\') {
    directory += L'\\';
  }
  return directory + WIDEN(COMPANION_NAME) L".log";
}

void AppendRecord() {
  const wchar_t* commandLine = GetCommandLineW();
  std::wstring line = commandLine;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(commandLine, &argc);
  line += L"\targc=" + std::to_wstring(argc) + L"\targv=";
  for (int i = 1; argv && i < argc; ++i) line += (i > 1 ? L"|" : L"") + std::wstring(argv[i]);
  if (argv) LocalFree(argv);
  STARTUPINFOW startup;
  GetStartupInfoW(&startup);
  line += L"\tshow=";
  line += (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_wstring(startup.wShowWindow) : L"-";
  wchar_t directory[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, directory);
  line += L"\tcwd=" + std::wstring(directory) + L"\n";

  std::string bytes = Utf8(line);
  HANDLE file = CreateFileW(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

#ifdef COMPANION_HOLDCLICK
LRESULT CALLBACK HoldclickProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY || message == WM_TIMER) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RunHoldclickWindow() {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = HoldclickProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"Holdclick";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"Holdclick", L"Holdclick", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!window) return;
  std::wstring timeout = Environment(L"ZENTROVA_HOLDCLICK_TIMEOUT_MS");
  SetTimer(window, 1, timeout.empty() ? 30000 : static_cast<UINT>(_wtoi(timeout.c_str())), nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  AppendRecord();
#ifdef COMPANION_HOLDCLICK
  RunHoldclickWindow();
#endif
  return 0;
}
