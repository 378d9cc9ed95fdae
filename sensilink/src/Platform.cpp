#include "Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sensilink {

#ifdef _WIN32
std::string Utf8(const std::wstring& w) {
  if (w.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

namespace {
std::wstring Widen(const std::string& s, UINT codePage) {
  if (s.empty()) return std::wstring();
  int n = MultiByteToWideChar(codePage, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, s.c_str(), static_cast<int>(s.size()), &w[0], n);
  return w;
}
std::wstring FromAnsi(const std::string& s) { return Widen(s, CP_ACP); }
std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(module, &path[0], static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() > 32768) return std::wstring();
    path.resize(path.size() * 2);
  }
}
std::wstring DirectoryOfW(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}
}  // namespace

std::wstring Wide(const std::string& s) { return Widen(s, CP_UTF8); }

std::string LibraryDirectory() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&LibraryDirectory), &self);
  return Utf8(DirectoryOfW(ModulePath(self)));
}

std::string DefaultStorePath() {
  std::string base = EnvironmentValue("ProgramData");
  if (base.empty()) return LibraryDirectory() + "sensilink-settings.txt";
  return base + "\\Zentrova\\sensilink-settings.txt";
}

// A port exists when the system names it, or when opening it fails for another reason
// than its absence (busy, for instance). Wine names only the ports its session started
// with, so the open is asked as well.
bool SerialPortExists(const std::string& port) {
  std::wstring name = Wide(port);
  if (name.rfind(L"\\\\.\\", 0) == 0) name = name.substr(4);
  wchar_t target[1024];
  if (QueryDosDeviceW(name.c_str(), target, 1024) != 0) return true;
  HANDLE h =
      CreateFileW((L"\\\\.\\" + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return true;
  }
  const DWORD error = GetLastError();  // held by another program: there all the same
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::vector<std::string> SystemSerialPorts() {
  std::vector<std::string> ports;
  for (int i = 1; i <= 64; ++i) {
    const std::string name = "COM" + std::to_string(i);
    if (SerialPortExists(name)) ports.push_back(name);
  }
  return ports;
}

std::string EnvironmentValue(const char* name) {
  std::wstring wname(name, name + strlen(name));
  DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) return std::string();
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(wname.c_str(), &value[0], n);
  value.resize(n);
  return Utf8(value);
}

bool IsAbsolutePath(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return true;
  return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int RunCompanion(const char* commandLine) {
  if (!commandLine) return 0;
  std::string program, rest;
  if (!SplitCommandLine(commandLine, program, rest) || !IsBareProgramName(program)) return 0;
  std::wstring dir = DirectoryOfW(ModulePath(nullptr));  // the running program, not this DLL
  if (dir.empty()) return 0;
  std::wstring full = dir + FromAnsi(program);
  DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  std::wstring line = L"\"" + full + L"\"" + FromAnsi(rest);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(full.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) return 0;
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 1;
}

#else

std::string LibraryDirectory() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  path[n] = '\0';
  return DirectoryOf(path);
}

std::string DefaultStorePath() { return LibraryDirectory() + "sensilink-settings.txt"; }

std::vector<std::string> SystemSerialPorts() {
  std::vector<std::string> ports;
  const char* families[] = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
  for (const char* family : families) {
    for (int i = 0; i < 16; ++i) {
      std::string path = family + std::to_string(i);
      struct stat st;
      if (stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) ports.push_back(path);
    }
  }
  return ports;
}

bool SerialPortExists(const std::string& port) {
  struct stat st;
  return stat(port.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::string EnvironmentValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The companion programs are Windows programs; natively nothing is started.
int RunCompanion(const char*) { return 0; }

#endif

bool SplitCommandLine(const std::string& line, std::string& program, std::string& rest) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size()) return false;
  if (line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string::npos) return false;
    program = line.substr(i + 1, close - i - 1);
    rest = line.substr(close + 1);
  } else {
    size_t end = line.find_first_of(" \t", i);
    if (end == std::string::npos) end = line.size();
    program = line.substr(i, end - i);
    rest = line.substr(end);
  }
  return !program.empty();
}

bool IsBareProgramName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  return name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepMillis(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace sensilink
