// A program that a Windows test starts as Zentrova starts its companions (CreateProcessW
// with an application path and a command line of its own), and the top-level windows
// of its process.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class StartedProgram {
 public:
  StartedProgram(const std::wstring& application, const std::wstring& commandLine);
  ~StartedProgram();  // ends the program if it is still running
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return m_process.hProcess != nullptr; }
  DWORD Id() const { return m_process.dwProcessId; }
  // The first top-level window of the process of that class (any class: nullptr),
  // waiting for it up to timeoutMs; nullptr when none came.
  HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs = 30000) const;
  // The exit code once the program has ended (waiting up to timeoutMs).
  std::optional<DWORD> WaitForExit(DWORD timeoutMs = 30000) const;

 private:
  PROCESS_INFORMATION m_process = {};
};

// Top-level windows of a process (0: of every process) with that class (nullptr: any).
std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className);

#endif
