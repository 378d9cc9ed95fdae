// What a hostile neighbour plants where this system writes: symbolic links (dangling
// ones too), second names of other files, FIFOs. Natively the system calls; on Windows
// CreateSymbolicLinkW and CreateHardLinkW, and under Wine (whose CreateSymbolicLinkW makes
// nothing) the Unix tools, which a Windows program there can start like its own.
#ifndef ZENTROVA_TESTS_PLANTEDFILES_H
#define ZENTROVA_TESTS_PLANTEDFILES_H

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace planted {

#ifdef _WIN32
// The Unix path of a Windows path under Wine; empty on Windows itself.
inline std::string UnixPath(const std::string& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return std::string();
  std::wstring wide(path.begin(), path.end());  // the tests' scratch paths are ASCII
  char* unix = toUnix(wide.c_str());
  if (!unix) return std::string();
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

inline bool UnderWine() { return !UnixPath("C:\\").empty(); }

// Runs a Unix shell command (Wine only) and tells whether it succeeded. Wine tells
// neither the end nor the exit code of a Unix process, so the command leaves a marker
// file beside marker's path, which is awaited.
inline bool RunUnixCommand(const std::string& command, const std::string& beside) {
  std::string marker = beside + ".planted";
  std::string line = "/bin/sh -c \"" + command + " && touch '" + UnixPath(marker) + "'\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int waited = 0; waited < 10000; waited += 10) {
    if (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return DeleteFileA(marker.c_str()) != 0;
    Sleep(10);
  }
  return false;
}

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }
#endif

// A symbolic link at link that leads to target (which need not exist).
inline bool SymbolicLink(const std::string& target, const std::string& link) {
#ifdef _WIN32
  if (UnderWine()) return RunUnixCommand("ln -s " + Quoted(UnixPath(target)) + " " + Quoted(UnixPath(link)), link);
  const DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  return CreateSymbolicLinkA(link.c_str(), target.c_str(), kUnprivileged) != 0;
#else
  return symlink(target.c_str(), link.c_str()) == 0;
#endif
}

// A second name of the file target.
inline bool HardLink(const std::string& target, const std::string& name) {
#ifdef _WIN32
  return CreateHardLinkA(name.c_str(), target.c_str(), nullptr) != 0;
#else
  return link(target.c_str(), name.c_str()) == 0;
#endif
}

// A FIFO (natively and under Wine; the Windows file system has none).
inline bool Fifo(const std::string& path) {
#ifdef _WIN32
  return UnderWine() && RunUnixCommand("mkfifo " + Quoted(UnixPath(path)), path);
#else
  return mkfifo(path.c_str(), 0644) == 0;
#endif
}

// Removes what was planted at path itself (Wine's DeleteFile removes what a link leads to).
inline bool Remove(const std::string& path) {
#ifdef _WIN32
  if (UnderWine()) return RunUnixCommand("rm -f " + Quoted(UnixPath(path)), path);
  return DeleteFileA(path.c_str()) != 0;
#else
  return unlink(path.c_str()) == 0;
#endif
}

}  // namespace planted

#endif
