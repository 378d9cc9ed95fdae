#include "base/AtomicFile.h"

#include "base/PlainFile.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace base {

namespace {
// "<name>.tmp<digits>" for the target's own name: what WriteFileAtomically leaves
// behind when it is killed.
template <typename String>
bool IsTemporaryOf(const String& candidate, const String& name, const String& tmp) {
  if (candidate.size() <= name.size() + tmp.size() || candidate.compare(0, name.size(), name) != 0 ||
      candidate.compare(name.size(), tmp.size(), tmp) != 0)
    return false;
  for (size_t i = name.size() + tmp.size(); i < candidate.size(); ++i)
    if (candidate[i] < '0' || candidate[i] > '9') return false;
  return true;
}

// What ReadFileLimited keeps of what it read.
void Settle(FileRead& result, size_t maxBytes, std::string* head) {
  if (result.status == ReadStatus::TooLarge && head) *head = result.data.substr(0, maxBytes);
  if (result.status != ReadStatus::Ok) result.data.clear();
}
}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  FileRead read = ReadFileLimited(path, maxBytes);
  if (read.status != ReadStatus::Ok) return std::nullopt;
  return std::move(read.data);
}

#ifdef _WIN32
std::wstring WidePath(const std::string& s) {
  if (s.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), nullptr, 0);
  UINT cp = CP_UTF8;
  if (n <= 0) {  // not UTF-8: take it as the ANSI code page
    cp = CP_ACP;
    n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
  }
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
  return w;
}

namespace {
std::string Utf8(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

// A temporary of this process's name that a killed writer left (process ids come round
// again) goes first when it is a plain file; anything else of that name fails the write.
HANDLE CreateTemporary(const std::wstring& temp) {
  for (int attempt = 0;; ++attempt) {
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    std::string why;
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || attempt > 0 ||
        !RemovePlainFile(Utf8(temp), &why))
      return file;
  }
}

// Windows refuses to replace a file that another process holds open without
// FILE_SHARE_DELETE (a reader of another program, a virus scanner): such a refusal is
// transient, so the rename is tried again for a bounded time.
bool ReplaceWithRetry(const std::wstring& temp, const std::wstring& target) {
  const int kAttempts = 100;  // about one second
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DWORD error = GetLastError();
    bool transient = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
    if (!transient || attempt + 1 >= kAttempts) return false;
    Sleep(10);
  }
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, Durability durability) {
  std::wstring target = WidePath(path);
  if (target.empty()) return false;
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  std::wstring temp = target + L".tmp" + std::to_wstring(GetCurrentProcessId());
  HANDLE file = CreateTemporary(temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok =
      content.empty() || (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                          written == content.size());
  ok = ok && (durability == Durability::SurvivesProcessKill || FlushFileBuffers(file));
  CloseHandle(file);
  if (ok) ok = ReplaceWithRetry(temp, target);
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

FileRead ReadFileLimited(const std::string& path, size_t maxBytes, std::string* head) {
  FileRead result;
  std::wstring w = WidePath(path);
  if (w.empty()) return result;
  HANDLE file = CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    result.status =
        (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? ReadStatus::Missing : ReadStatus::Failed;
    return result;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {  // a pipe or a device: a read could wait for ever
    CloseHandle(file);
    result.status = ReadStatus::NotAFile;
    return result;
  }
  result.status = ReadStatus::Ok;
  char buffer[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      result.status = ReadStatus::Failed;
      break;
    }
    if (got == 0) break;
    result.data.append(buffer, got);
    if (result.data.size() > maxBytes) {
      result.status = ReadStatus::TooLarge;
      break;
    }
  }
  CloseHandle(file);
  Settle(result, maxBytes, head);
  return result;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& path) {
  std::vector<std::string> leftAlone;
  std::wstring target = WidePath(path);
  if (target.empty()) return leftAlone;
  size_t slash = target.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  std::wstring name = target.substr(dir.size());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((target + L".tmp*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return leftAlone;
  do {
    std::wstring candidate = found.cFileName;
    std::string why;
    if (IsTemporaryOf(candidate, name, std::wstring(L".tmp")) && !RemovePlainFile(Utf8(dir + candidate), &why) &&
        !why.empty())
      leftAlone.push_back(Utf8(candidate) + ": " + why);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return leftAlone;
}

bool MakeDirectories(const std::string& path) {
  std::wstring w = WidePath(path);
  if (w.empty()) return false;
  DWORD present = GetFileAttributesW(w.c_str());
  if (present != INVALID_FILE_ATTRIBUTES && (present & FILE_ATTRIBUTE_DIRECTORY)) return true;
  for (size_t i = 1; i <= w.size(); ++i) {
    if (i == w.size() || w[i] == L'\\' || w[i] == L'/') {
      std::wstring part = w.substr(0, i);
      if (part.size() == 2 && part[1] == L':') continue;  // drive
      CreateDirectoryW(part.c_str(), nullptr);
    }
  }
  DWORD attributes = GetFileAttributesW(w.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

#else

bool WriteFileAtomically(const std::string& path, const std::string& content, Durability durability) {
  if (path.empty()) return false;
  // A target without any write permission is read-only by its owner's choice, even
  // for a caller (root) whom the rename would let replace it.
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0))
    return false;
  // Created new, never through a link; a plain temporary of this process id that a killed
  // writer left goes first, anything else of that name fails the write.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    std::string why;
    if (fd < 0 && (errno != EEXIST || !RemovePlainFile(temp, &why))) break;
  }
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ok = ok && (durability == Durability::SurvivesProcessKill || fsync(fd) == 0);
  ok = (close(fd) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  if (durability == Durability::SurvivesProcessKill) return true;
  // Make the rename itself durable.
  std::string dir = ".";
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) dir = slash == 0 ? "/" : path.substr(0, slash);
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

FileRead ReadFileLimited(const std::string& path, size_t maxBytes, std::string* head) {
  FileRead result;
  if (path.empty()) return result;
  // Opened without waiting (a FIFO would block the open until a writer came), and read
  // only when it is a regular file.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    return result;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    result.status = ReadStatus::NotAFile;
    return result;
  }
  result.status = ReadStatus::Ok;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.status = ReadStatus::Failed;  // a directory, an I/O error
      break;
    }
    if (got == 0) break;
    result.data.append(buffer, static_cast<size_t>(got));
    if (result.data.size() > maxBytes) {
      result.status = ReadStatus::TooLarge;
      break;
    }
  }
  close(fd);
  Settle(result, maxBytes, head);
  return result;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& path) {
  std::vector<std::string> leftAlone;
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = path.substr(dir.size());
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return leftAlone;
  while (dirent* entry = readdir(d)) {
    std::string candidate = entry->d_name, why;
    if (IsTemporaryOf(candidate, name, std::string(".tmp")) && !RemovePlainFile(dir + candidate, &why) && !why.empty())
      leftAlone.push_back(candidate + ": " + why);
  }
  closedir(d);
  return leftAlone;
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  struct stat present;
  if (stat(path.c_str(), &present) == 0 && S_ISDIR(present.st_mode)) return true;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

#endif

}  // namespace base
