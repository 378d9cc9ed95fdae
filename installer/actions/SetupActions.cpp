#include "SetupActions.h"

#include <msi.h>

#include <functional>
#include <string>
#include <vector>

#include "Config.h"
#include "Platform.h"

namespace {

using sensilink::Utf8;
using sensilink::Wide;

// The session programs, by the class of the window that ends them.
const wchar_t* const kSessionProgramClasses[] = {L"Holdclick", L"sensilink"};  // "sensilink": the touch service
constexpr DWORD kProgramEndWaitMs = 5000;

const wchar_t kSettingsKey[] = L"SOFTWARE\\Zentra";
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kManualRightValue[] = L"ManualRight";
// Present (volatile) while a newer package removes an older one.
const wchar_t kUpgradeMarkKey[] = L"SOFTWARE\\ZentrovaUpgrade";

std::wstring WithSeparator(std::wstring dir) {
  if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
  return dir;
}

std::wstring FullPath(const std::wstring& path) {
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
  full.resize(n);
  return full;
}

// Whether path names a file inside dir (both full paths; case does not matter).
bool IsInside(const std::wstring& path, const std::wstring& dir) {
  const std::wstring folder = WithSeparator(FullPath(dir));
  const std::wstring file = FullPath(path);
  return file.size() > folder.size() &&
         CompareStringOrdinal(file.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                              static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL &&
         file.find_first_of(L"\\/", folder.size()) == std::wstring::npos;
}

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveIfThere(const std::wstring& path) {
  if (!IsFile(path)) return true;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileW(path.c_str()) != 0;
}

// ---- the installation's log

std::wstring Property(MSIHANDLE install, const wchar_t* name) {
  DWORD size = 0;
  wchar_t empty[1] = L"";
  if (MsiGetPropertyW(install, name, empty, &size) != ERROR_MORE_DATA) return std::wstring();
  std::wstring value(++size, L'\0');
  if (MsiGetPropertyW(install, name, &value[0], &size) != ERROR_SUCCESS) return std::wstring();
  value.resize(size);
  return value;
}

void Log(MSIHANDLE install, const std::wstring& line) {
  PMSIHANDLE record = MsiCreateRecord(1);
  MsiRecordSetStringW(record, 0, (L"Zentrova: " + line).c_str());
  MsiProcessMessage(install, INSTALLMESSAGE_INFO, record);
}

// "a|b" -> {"a", "b"}: the fields a deferred action gets in CustomActionData (paths
// hold no '|'); with '\n' the lines of a text.
std::vector<std::wstring> Fields(const std::wstring& data, wchar_t separator = L'|') {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    size_t end = data.find(separator, start);
    fields.push_back(data.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) return fields;
    start = end + 1;
  }
}

// ---- the profile

const wchar_t* ProfileOutcome(DWORD exitCode) {
  switch (exitCode) {
    case 0:
      return L"applied";
    case 2:
      return L"not applied: a controller is missing or does not answer";
    case 3:
      return L"not applied: the profile is not valid (zentractl check shows the line)";
    case 4:
      return L"applied partly";
    default:
      return L"not applied";
  }
}

using LineSink = std::function<void(const std::wstring&)>;

std::wstring NotFoundLine(const std::wstring& profile) { return L"profile " + profile + L" not found: not applied"; }

// Runs zentractl apply PROFILE (every controller a section of the profile is for, so a
// profile of library settings alone needs no panel, while a panel it names that is missing
// fails); every line it prints goes to the log.
DWORD RunZentractlApply(const LineSink& log, const std::wstring& installDir, const std::wstring& profile) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return ERROR_INSTALL_FAILURE;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  const std::wstring program = WithSeparator(installDir) + L"zentractl.exe";
  std::wstring commandLine = L"\"" + program + L"\" apply \"" + profile + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  BOOL started = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                installDir.c_str(), &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    log(L"cannot start " + program);
    return ERROR_INSTALL_FAILURE;
  }
  std::string output;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  for (const std::wstring& line : Fields(Wide(output), L'\n')) {
    std::wstring text = line;
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
    if (!text.empty()) log(L"zentractl: " + text);
  }
  return exitCode;
}

// The profile applied to every controller, with what zentractl printed and its outcome
// in the log; zentractl's exit code (3 for a profile that is not there).
DWORD ApplyProfile(const LineSink& log, const std::wstring& installDir, const std::wstring& profile) {
  if (!IsFile(profile)) {
    log(NotFoundLine(profile));
    return 3;
  }
  log(L"profile " + profile);
  DWORD exitCode = RunZentractlApply(log, installDir, profile);
  log(L"zentractl apply exit " + std::to_wstring(exitCode) + L": " + ProfileOutcome(exitCode));
  return exitCode;
}

void AppendLine(const std::wstring& logPath, const std::wstring& line) {
  HANDLE file = CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = Utf8(line) + "\r\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" {

int __stdcall EndSessionPrograms() {
  int ended = 0;
  for (const wchar_t* windowClass : kSessionProgramClasses) {
    HWND window = FindWindowW(windowClass, nullptr);
    if (!window) continue;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_DESTROY, 0, 0, SMTO_ABORTIFHUNG, kProgramEndWaitMs, &result);
    if (process) {
      WaitForSingleObject(process, kProgramEndWaitMs);
      CloseHandle(process);
    }
    ++ended;
  }
  return ended;
}

int __stdcall RemoveProgramFiles(const wchar_t* installDir, int keepConfig) {
  const std::wstring dir = WithSeparator(installDir ? installDir : L"");
  if (dir.size() < 4) return 0;  // never a drive's root
  const std::wstring config = dir + L"sensilink.ini";
  bool removed = true;
  // The trace and its older half, when the configuration puts them in this folder.
  const std::wstring trace = Wide(sensilink::ConfigFromFile(Utf8(config)).traceFile);
  if (!trace.empty() && IsInside(trace, dir)) {
    removed = RemoveIfThere(trace) && removed;
    if (IsInside(trace + L".1", dir)) removed = RemoveIfThere(trace + L".1") && removed;
  }
  for (const wchar_t* made : {L"filter.txt", L"ZentrovaSetup.log"}) removed = RemoveIfThere(dir + made) && removed;
  if (!keepConfig) removed = RemoveIfThere(config) && removed;
  return removed ? 1 : 0;
}

int __stdcall ApplyProfileToLog(const wchar_t* installDir, const wchar_t* profile, const wchar_t* logPath) {
  const std::wstring path = logPath;
  return static_cast<int>(
      ApplyProfile([&path](const std::wstring& line) { AppendLine(path, line); }, installDir, FullPath(profile)));
}

UINT __stdcall MsiEndSessionPrograms(MSIHANDLE install) {
  int ended = EndSessionPrograms();
  if (ended > 0) Log(install, L"ended " + std::to_wstring(ended) + L" session program(s) of the installation folder");
  return ERROR_SUCCESS;
}

// Immediate, before anything is installed: PROFILE made absolute (a relative path means
// the folder msiexec was started in, else the package's folder) and checked, and handed
// to ApplyProfile. A profile that is not there fails the installation before it starts.
UINT __stdcall MsiCheckProfile(MSIHANDLE install) {
  std::wstring profile = Property(install, L"PROFILE");
  if (profile.empty()) return ERROR_SUCCESS;
  if (!sensilink::IsAbsolutePath(Utf8(profile))) {
    std::wstring base = Property(install, L"CURRENTDIRECTORY");
    if (base.empty()) base = Wide(sensilink::DirectoryOf(Utf8(Property(install, L"OriginalDatabase"))));
    profile = WithSeparator(base) + profile;
  }
  profile = FullPath(profile);
  if (!IsFile(profile)) {
    Log(install, NotFoundLine(profile));
    return ERROR_INSTALL_FAILURE;
  }
  MsiSetPropertyW(install, L"ZentrovaApplyProfile", (profile + L"|" + Property(install, L"INSTALLDIR")).c_str());
  return ERROR_SUCCESS;
}

// Deferred, with the files in place: zentractl applies the profile to every controller.
// Anything short of "applied" fails the installation, which Windows Installer then rolls
// back (1603): the deployment tool sees the failure and the machine is as before.
UINT __stdcall MsiApplyProfile(MSIHANDLE install) {
  std::vector<std::wstring> fields = Fields(Property(install, L"CustomActionData"));
  if (fields.size() != 2 || fields[0].empty()) return ERROR_SUCCESS;
  DWORD exitCode = ApplyProfile([install](const std::wstring& line) { Log(install, line); }, fields[1], fields[0]);
  return exitCode == 0 ? ERROR_SUCCESS : ERROR_INSTALL_FAILURE;
}

// Deferred: the program's settings key, which it never creates itself (its existence
// matters to it), empty or as it was.
UINT __stdcall MsiCreateSettingsKey(MSIHANDLE) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WOW64_64KEY, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return ERROR_INSTALL_FAILURE;
  RegCloseKey(key);
  return ERROR_SUCCESS;
}

// Immediate, around RemoveExistingProducts of a major upgrade: marks the removal of the
// older version as part of an upgrade. Windows Installer says so to the older package
// (UPGRADINGPRODUCTCODE); the mark holds where a msiexec does not (Wine's).
UINT __stdcall MsiMarkUpgrade(MSIHANDLE) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kUpgradeMarkKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_READ | KEY_WOW64_64KEY,
                      nullptr, &key, nullptr) == ERROR_SUCCESS)
    RegCloseKey(key);
  return ERROR_SUCCESS;
}

UINT __stdcall MsiUnmarkUpgrade(MSIHANDLE) {
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kUpgradeMarkKey, KEY_WOW64_64KEY, 0);
  return ERROR_SUCCESS;
}

// Deferred, on a removal that is no upgrade: what the programs made in the installation
// folder, the settings key with what the program stored in it, the log-on value of the
// manual right-click tool. KEEPCONFIG=1 keeps sensilink.ini (and so the folder).
UINT __stdcall MsiCleanUp(MSIHANDLE install) {
  std::vector<std::wstring> fields = Fields(Property(install, L"CustomActionData"));
  if (fields.empty() || fields[0].empty()) return ERROR_SUCCESS;
  HKEY mark = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUpgradeMarkKey, 0, KEY_READ | KEY_WOW64_64KEY, &mark) == ERROR_SUCCESS) {
    RegCloseKey(mark);
    Log(install, L"a newer version replaces this one: its configuration and settings stay");
    return ERROR_SUCCESS;
  }
  const std::wstring dir = fields[0];
  const bool keepConfig = fields.size() > 1 && fields[1] == L"1";
  if (!RemoveProgramFiles(dir.c_str(), keepConfig ? 1 : 0)) Log(install, L"some files in " + dir + L" stay (in use)");
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSettingsKey);
  HKEY run = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &run) == ERROR_SUCCESS) {
    RegDeleteValueW(run, kManualRightValue);
    RegCloseKey(run);
  }
  if (RemoveDirectoryW(dir.c_str()))
    Log(install, L"removed " + dir);
  else if (keepConfig)
    Log(install, L"kept " + dir + L"sensilink.ini (KEEPCONFIG)");
  else
    Log(install, L"kept " + dir + L": it holds files the setup did not put there");
  return ERROR_SUCCESS;
}
}
