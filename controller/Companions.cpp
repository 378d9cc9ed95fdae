#include "Companions.h"

#include <windows.h>

#include <vector>

#include "CommandLines.h"
#include "ProgramPath.h"
#include "sensilink.h"

const wchar_t kRunKeyPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kManualRightValue[] = L"ManualRight";

namespace {

constexpr DWORD kHoldclickStopPause = 200;
constexpr DWORD kHoldclickStartPause = 500;

bool CreateCompanionProcess(const std::wstring& application, const wchar_t* commandLine, bool hidden) {
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  if (hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::vector<wchar_t> line;
  if (commandLine) line.assign(commandLine, commandLine + wcslen(commandLine) + 1);
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  BOOL created = CreateProcessW(application.c_str(), commandLine ? line.data() : nullptr, nullptr, nullptr, FALSE,
                                CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process);
  if (!created) return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::optional<std::wstring> CompanionPath(const std::wstring& companionName) {
  auto program = ProgramFilePath();
  if (!program) return std::nullopt;
  return CompanionPathFor(*program, companionName);
}

bool StartCompanion(const std::wstring& companionName, const wchar_t* commandLine, bool hidden) {
  auto path = CompanionPath(companionName);
  if (!path) return false;
  return CreateCompanionProcess(*path, commandLine, hidden);
}

bool StartInkcheck(int screenNumberPlusOne) {
  wchar_t arguments[kInkcheckArgumentsBuffer];
  if (!FormatInkcheckArguments(screenNumberPlusOne, arguments)) return false;
  return StartCompanion(L"Inkcheck.exe", arguments, false);
}

bool IsHoldclickRunning() { return FindWindowW(L"Holdclick", nullptr) != nullptr; }

HoldclickToggle ToggleHoldclick() {
  HWND window = FindWindowW(L"Holdclick", nullptr);
  if (window) {
    SendMessageW(window, WM_DESTROY, 0, 0);
    Sleep(kHoldclickStopPause);
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKeyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueW(key, kManualRightValue);
      RegCloseKey(key);
    }
    return HoldclickToggle::Stopped;
  }
  auto path = CompanionPath(L"Holdclick.exe");
  if (!path) return HoldclickToggle::Refused;
  CreateCompanionProcess(*path, nullptr, false);
  Sleep(kHoldclickStartPause);
  HKEY key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    RegSetValueExW(key, kManualRightValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path->c_str()),
                   static_cast<DWORD>((path->size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  return HoldclickToggle::Started;
}

void RunHidSetup() {
  auto path = CompanionPath(L"Modeprep.exe");
  if (!path) return;
  CreateCompanionProcess(*path, nullptr, true);
  ScanAllDevice();
}
