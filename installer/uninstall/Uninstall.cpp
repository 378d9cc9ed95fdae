// uninstall.exe of the NSIS installation: the one the uninstall entry names. It runs the
// remover ZentrovaRemove.exe from a temporary copy (a program cannot delete the file it
// runs from), waits for it, then moves its own file out of the installation folder (a
// running program can be moved, not deleted) and removes the folder. So when it returns
// the files are gone, which is what deployment tools wait for. Its exit code is the
// remover's (0 removed, 1 cancelled, 2 failed), or 3010 when its own file goes only at
// the next restart. The command line goes to the remover as it stands (/S, /KEEPCONFIG).
#include <windows.h>

#include <string>

namespace {

std::wstring OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring DirectoryOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

// The command line after the program's own name.
std::wstring Arguments() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
    if (*line == L'"') quoted = !quoted;
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

// A new folder under the temporary folder.
std::wstring NewTemporaryFolder() {
  wchar_t temp[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return std::wstring();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::wstring folder = std::wstring(temp) + L"Zentrova-uninstall-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(attempt);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
  }
  return std::wstring();
}

DWORD RunAndWait(const std::wstring& program, std::wstring commandLine) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return 2;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return code;
}

void RemoveAtRestart(const std::wstring& path) { MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring self = OwnPath();
  const std::wstring installDir = DirectoryOf(self);
  const std::wstring remover = installDir + L"\\ZentrovaRemove.exe";
  const std::wstring temp = NewTemporaryFolder();
  if (self.empty() || temp.empty()) return 2;
  const std::wstring removerCopy = temp + L"\\ZentrovaRemove.exe";
  if (!CopyFileW(remover.c_str(), removerCopy.c_str(), FALSE)) {
    RemoveDirectoryW(temp.c_str());
    return 2;
  }
  DWORD code = RunAndWait(removerCopy, L"\"" + removerCopy + L"\" " + Arguments() + L" /IN=" + installDir);
  DeleteFileW(removerCopy.c_str());
  if (code == 0) {
    const std::wstring moved = temp + L"\\uninstall.exe";
    if (MoveFileExW(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      RemoveAtRestart(moved);
    } else {
      RemoveAtRestart(self);
      code = 3010;
    }
    // Empty unless the user keeps something in it (sensilink.ini, files of their own).
    RemoveDirectoryW(installDir.c_str());
  }
  if (!RemoveDirectoryW(temp.c_str())) RemoveAtRestart(temp);
  return static_cast<int>(code);
}
