#include "HelpTestSupport.h"

#include "pages/help/HtmlHelpBinding.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace helptest {

std::wstring TestDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p = path;
  return p.substr(0, p.rfind(L'\\') + 1);
}

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
  return out;
}

}  // namespace

HelpLog::HelpLog() {
  wchar_t dir[MAX_PATH] = {};
  wchar_t file[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, dir);
  GetTempFileNameW(dir, L"hlp", 0, file);
  m_path = file;
  SetEnvironmentVariableW(L"ZENTROVA_HELP_LOG", m_path.c_str());
}

HelpLog::~HelpLog() {
  SetEnvironmentVariableW(L"ZENTROVA_HELP_LOG", nullptr);
  DeleteFileW(m_path.c_str());
}

void HelpLog::Clear() const {
  FILE* f = _wfopen(m_path.c_str(), L"wb");
  if (f) std::fclose(f);
}

std::vector<HelpCall> HelpLog::Calls() const {
  std::vector<HelpCall> calls;
  FILE* f = _wfopen(m_path.c_str(), L"rb");
  if (!f) return calls;
  std::string content;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
  std::fclose(f);
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string caller, file, command, data;
    std::getline(fields, caller, '\t');
    std::getline(fields, file, '\t');
    std::getline(fields, command, '\t');
    std::getline(fields, data, '\t');
    HelpCall call;
    call.caller = static_cast<uintptr_t>(std::stoull(caller, nullptr, 16));
    call.file = Wide(file);
    call.command = static_cast<unsigned>(std::stoul(command));
    call.data = std::stoull(data);
    calls.push_back(call);
  }
  return calls;
}

RegisteredHelpServer::RegisteredHelpServer(const std::wstring& modulePath) {
  m_mutex = CreateMutexW(nullptr, FALSE, L"ZentrovaTestHtmlHelpClass");
  WaitForSingleObject(m_mutex, INFINITE);
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CLASSES_ROOT, help::kHtmlHelpServerKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                  nullptr);
  DWORD bytes = 0;
  if (RegQueryValueExW(key, nullptr, nullptr, &m_oldType, nullptr, &bytes) == ERROR_SUCCESS) {
    m_oldData.resize(bytes);
    m_hadValue = RegQueryValueExW(key, nullptr, nullptr, &m_oldType, m_oldData.data(), &bytes) == ERROR_SUCCESS;
  }
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(modulePath.c_str()),
                 static_cast<DWORD>((modulePath.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

RegisteredHelpServer::~RegisteredHelpServer() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, help::kHtmlHelpServerKey, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
    if (m_hadValue) {
      RegSetValueExW(key, nullptr, 0, m_oldType, m_oldData.data(), static_cast<DWORD>(m_oldData.size()));
    } else {
      RegDeleteValueW(key, nullptr);
    }
    RegCloseKey(key);
  }
  ReleaseMutex(m_mutex);
  CloseHandle(m_mutex);
}

}  // namespace helptest
