#include "TestProcess.h"

#include <thread>

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], size);
  return out;
}

namespace {

void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(path.c_str());
}

}  // namespace

TempDirectory::TempDirectory() {
  wchar_t base[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, base);
  std::wstring root(base, length);
  if (!root.empty() && root.back() == L'\\') root.pop_back();
  static unsigned counter = 0;
  for (;;) {
    m_path = root + L"\\zt" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount()) + L"_" +
             std::to_wstring(++counter);
    if (CreateDirectoryW(m_path.c_str(), nullptr)) break;
  }
}

TempDirectory::~TempDirectory() {
  // Programs started by a test may still hold files for a moment.
  for (int i = 0; i < 20; ++i) {
    RemoveTree(m_path);
    if (GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    Sleep(100);
  }
}

ScopedEnvironment::ScopedEnvironment(const std::wstring& name, const std::wstring& value) : m_name(name) {
  wchar_t old[4096];
  DWORD length = GetEnvironmentVariableW(name.c_str(), old, 4096);
  if (length && length < 4096) m_old = std::wstring(old, length);
  SetEnvironmentVariableW(name.c_str(), value.c_str());
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironmentVariableW(m_name.c_str(), m_old ? m_old->c_str() : nullptr); }

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

std::vector<CompanionRecord> ReadRecords(const std::wstring& logPath) {
  std::string bytes = ReadFileBytes(logPath);
  std::vector<CompanionRecord> records;
  size_t start = 0;
  for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = bytes.substr(start, end - start);
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    CompanionRecord record;
    record.commandLine = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) {
      const std::string& f = fields[i];
      auto value = [&](const char* key) {
        return f.rfind(key, 0) == 0 ? f.substr(std::string(key).size()) : std::string();
      };
      if (f.rfind("argc=", 0) == 0) record.argc = value("argc=");
      if (f.rfind("argv=", 0) == 0) record.argv = value("argv=");
      if (f.rfind("show=", 0) == 0) record.show = value("show=");
      if (f.rfind("cwd=", 0) == 0) record.cwd = value("cwd=");
    }
    records.push_back(record);
  }
  return records;
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

std::vector<CompanionRecord> WaitForRecords(const std::wstring& logPath, size_t count, DWORD timeoutMs) {
  WaitFor([&] { return ReadRecords(logPath).size() >= count; }, timeoutMs);
  return ReadRecords(logPath);
}

namespace {

void Drain(HANDLE pipe, std::string* out) {
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(pipe, chunk, sizeof chunk, &read, nullptr) && read) out->append(chunk, read);
}

}  // namespace

ProgramResult RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& directory,
                         DWORD timeoutMs) {
  ProgramResult result;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) return result;
  if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) return result;
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  std::wstring line = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  PROCESS_INFORMATION process = {};
  BOOL created = CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                directory.empty() ? nullptr : directory.c_str(), &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (created) {
    std::thread errors([&] { Drain(errRead, &result.errors); });
    Drain(outRead, &result.output);
    errors.join();
    WaitForSingleObject(process.hProcess, timeoutMs);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return result;
}

std::string CurrentDirectoryUtf8() {
  wchar_t directory[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, directory);
  return Utf8(directory);
}

std::wstring MakeDirectoryOfLength(const std::wstring& parent, size_t length) {
  std::wstring path = parent;
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  static unsigned counter = 0;
  std::wstring tag = L"d" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter) + L"_";
  // Each component costs a backslash before it; the whole ends with a backslash.
  while (path.size() + 2 < length) {
    size_t remaining = length - path.size() - 2;
    size_t name = remaining > 200 ? 150 : remaining;
    std::wstring component = (tag + std::wstring(name, L'x')).substr(0, name);
    path += L"\\" + component;
    CreateDirectoryW(path.c_str(), nullptr);
    if (name == remaining) break;
  }
  return path + L"\\";
}

std::optional<std::wstring> ReadRunValue(const std::wstring& name) {
  wchar_t value[1024] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", name.c_str(),
                                RRF_RT_REG_SZ, &type, value, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return std::wstring(value);
}

ScopedTurn::ScopedTurn(const wchar_t* name, DWORD timeoutMs) : m_mutex(CreateMutexW(nullptr, FALSE, name)) {
  if (m_mutex) {
    DWORD waited = WaitForSingleObject(m_mutex, timeoutMs);
    m_owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
}

ScopedTurn::~ScopedTurn() {
  if (!m_mutex) return;
  if (m_owned) ReleaseMutex(m_mutex);
  CloseHandle(m_mutex);
}
