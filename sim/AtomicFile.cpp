/*
 * Replaces files whole, reads them up to a size limit and creates directory chains, once for
 * Windows and once for POSIX. A write goes to a temporary file beside the target, is flushed, and
 * then takes the target's name, so a reader finds the old content or the new but no half-written
 * mix. Failures come back as false or an empty optional.
 */
#include "touchsim/AtomicFile.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace touchsim {

#ifdef _WIN32
namespace {
// An empty result stands for failure too, and the callers refuse it as a path.
std::wstring Widen(const std::string& s) {
  if (s.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  UINT cp = CP_UTF8;
  if (n <= 0) {  // not UTF-8: take it as the ANSI code page
    cp = CP_ACP;
    n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
  }
  // The length was passed explicitly, so n counts no terminating null.
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
  return w;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  std::wstring target = Widen(path);
  if (target.empty()) return false;
  // The same directory keeps the rename within one volume, and the process id keeps two processes
  // from sharing a temporary file.
  std::wstring temp = target + L".tmp" + std::to_wstring(GetCurrentProcessId());
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as failure, so the target is left alone.
  bool ok = content.empty() ||
            (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
             written == content.size());
  // The data must reach the disk before the rename, or a power loss could leave the new name on
  // incomplete content.
  ok = ok && FlushFileBuffers(file);
  // Opened without sharing, the file has to be closed before it can be moved or deleted.
  CloseHandle(file);
  if (ok) ok = MoveFileExW(temp.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  std::wstring w = Widen(path);
  if (w.empty()) return std::nullopt;
  // Sharing write and delete lets others write or replace the file while it is being read.
  HANDLE file = CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string data;
  char buffer[4096];
  DWORD got = 0;
  bool ok = true;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    data.append(buffer, got);
    // A file of exactly maxBytes passes; one byte more gives no result rather than a truncated
    // one.
    if (data.size() > maxBytes) { ok = false; break; }
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return data;
}

bool MakeDirectories(const std::string& path) {
  std::wstring w = Widen(path);
  if (w.empty()) return false;
  // Creates each prefix in turn: "a/b" makes "a" at i = 1 and "a/b" at i = 3. The end test comes
  // first, so w[i] is not read past the text.
  for (size_t i = 1; i <= w.size(); ++i) {
    if (i == w.size() || w[i] == L'\\' || w[i] == L'/') {
      std::wstring part = w.substr(0, i);
      if (part.size() == 2 && part[1] == L':') continue;  // drive
      CreateDirectoryW(part.c_str(), nullptr);
    }
  }
  // Creation results are ignored because a prefix may already exist; what counts is that the whole
  // path is now a directory.
  DWORD attributes = GetFileAttributesW(w.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

#else

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  if (path.empty()) return false;
  std::string temp = path + ".tmp" + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  // write may take only part of the data, so the loop goes on from `done`.
  while (done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      // A signal interrupted the call before anything was written; try again.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is closed even after a failed
  // write.
  ok = (close(fd) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = ".";
  // "f" gives ".", "/f" gives "/", and "a/f" gives "a".
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) dir = slash == 0 ? "/" : path.substr(0, slash);
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new content is already in place, so a failure here does not change the
  // result.
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  if (path.empty()) return std::nullopt;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buffer[4096];
  size_t got;
  bool ok = true;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    data.append(buffer, got);
    if (data.size() > maxBytes) { ok = false; break; }
  }
  // fread returns 0 at the end and on an error alike; only ferror tells them apart.
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  if (!ok) return std::nullopt;
  return data;
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  // Starting at 1 skips the empty prefix before a leading slash.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

#endif

}  // namespace touchsim
