// Helpers for Windows tests that start programs and read what the companion stand-ins
// logged: temporary directories, environment overrides, running a program with its
// output captured, reading "<Name>.log" records, waiting.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

// A new, empty directory under the temporary directory (no trailing backslash),
// removed with its contents when the object goes.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::wstring& Path() const { return m_path; }

 private:
  std::wstring m_path;
};

// Sets an environment variable of this process (inherited by programs it starts) and
// restores the old value at scope end.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const std::wstring& name, const std::wstring& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::wstring m_name;
  std::optional<std::wstring> m_old;
};

// One line of a companion stand-in's log.
struct CompanionRecord {
  std::string commandLine;  // GetCommandLineW() exactly
  std::string argc;
  std::string argv;  // argv[1..] joined by '|'
  std::string show;  // wShowWindow when STARTF_USESHOWWINDOW was set, else "-"
  std::string cwd;
};
std::vector<CompanionRecord> ReadRecords(const std::wstring& logPath);
// Waits (up to `timeoutMs`) until the log holds at least `count` records.
std::vector<CompanionRecord> WaitForRecords(const std::wstring& logPath, size_t count, DWORD timeoutMs = 20000);

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000);

struct ProgramResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // standard output, bytes as written
  std::string errors;  // standard error
};
// Runs `program` with `arguments` (quoted program path first) in `directory` (empty:
// this process's) and waits for it to end.
ProgramResult RunProgram(const std::wstring& program, const std::wstring& arguments,
                         const std::wstring& directory = L"", DWORD timeoutMs = 60000);

std::string CurrentDirectoryUtf8();

// A directory `parent`\xxx...\ whose full path, trailing backslash included, has exactly
// `length` characters (made of components of at most 200 characters).
std::wstring MakeDirectoryOfLength(const std::wstring& parent, size_t length);

// The REG_SZ value `name` under HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run.
std::optional<std::wstring> ReadRunValue(const std::wstring& name);

std::string ReadFileBytes(const std::wstring& path);

// Test programs of one build share a Wine prefix and run in parallel; those that change
// something every process sees take turns through a named mutex held for the scope.
// Names in use: "ZentrovaTestHoldclick" (a window of class "Holdclick", the Run value
// "ManualRight"), "ZentrovaTestZentraKey" (HKLM\SOFTWARE\Zentra).
class ScopedTurn {
 public:
  explicit ScopedTurn(const wchar_t* name, DWORD timeoutMs = 120000);
  ~ScopedTurn();
  ScopedTurn(const ScopedTurn&) = delete;
  ScopedTurn& operator=(const ScopedTurn&) = delete;

 private:
  HANDLE m_mutex;
  bool m_owned = false;
};
constexpr wchar_t kHoldclickTurn[] = L"ZentrovaTestHoldclick";
constexpr wchar_t kZentraKeyTurn[] = L"ZentrovaTestZentraKey";

#endif
