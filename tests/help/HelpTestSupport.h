// Test fixtures for context help under Wine: the HTML Help stand-in DLL registered as the
// HTML Help class in the test's prefix, and the log the stand-in writes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace helptest {

// Directory of the running test program, ending with a backslash (the stand-ins lie there).
std::wstring TestDirectory();

// One call the stand-in's HtmlHelpW recorded.
struct HelpCall {
  uintptr_t caller = 0;
  std::wstring file;
  unsigned command = 0;
  unsigned long long data = 0;
};

// Points ZENTROVA_HELP_LOG at a new, empty file for this object's life.
class HelpLog {
 public:
  HelpLog();
  ~HelpLog();
  std::vector<HelpCall> Calls() const;
  void Clear() const;

 private:
  std::wstring m_path;
};

// Registers a module path as the HTML Help class's in-process server
// (HKCR CLSID\{ADB880A6-...}\InprocServer32, default value) and restores the previous value
// when destroyed. Test processes that do this take turns through a named mutex.
class RegisteredHelpServer {
 public:
  explicit RegisteredHelpServer(const std::wstring& modulePath);
  ~RegisteredHelpServer();

 private:
  HANDLE m_mutex = nullptr;
  bool m_hadValue = false;
  DWORD m_oldType = 0;
  std::vector<BYTE> m_oldData;
};

}  // namespace helptest
