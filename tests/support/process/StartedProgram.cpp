#include "StartedProgram.h"

#ifdef _WIN32

#include <vector>

namespace {

struct Search {
  DWORD processId;
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (search->processId && owner != search->processId) return TRUE;
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 255);
  if (!search->className || std::wstring(name) == search->className) search->found.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className) {
  Search search{processId, className, {}};
  ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

StartedProgram::StartedProgram(const std::wstring& application, const std::wstring& commandLine) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  if (!::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr,
                        nullptr, &startup, &m_process))
    m_process = {};
}

StartedProgram::~StartedProgram() {
  if (!m_process.hProcess) return;
  if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(m_process.hProcess, 99);
    ::WaitForSingleObject(m_process.hProcess, 10000);
  }
  ::CloseHandle(m_process.hThread);
  ::CloseHandle(m_process.hProcess);
}

HWND StartedProgram::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
  const DWORD start = ::GetTickCount();
  while (m_process.hProcess) {
    auto windows = TopLevelWindows(m_process.dwProcessId, className);
    for (HWND w : windows)
      if (::IsWindowVisible(w)) return w;
    if (::GetTickCount() - start > timeoutMs) break;
    if (::WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) break;
  }
  return nullptr;
}

std::optional<DWORD> StartedProgram::WaitForExit(DWORD timeoutMs) const {
  if (!m_process.hProcess || ::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(m_process.hProcess, &code);
  return code;
}

#endif
