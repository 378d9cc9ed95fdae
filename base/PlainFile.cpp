#include "base/PlainFile.h"

#include "base/AtomicFile.h"
#include "base/PathCase.h"

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace base {

#ifdef _WIN32
namespace {
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring FinalPath(HANDLE h) {
  wchar_t buffer[4096];
  DWORD n = GetFinalPathNameByHandleW(h, buffer, 4096, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  return n > 0 && n < 4096 ? std::wstring(buffer, n) : std::wstring();
}

// The final path of a file reached by its own name: its folder's final path (whatever
// links, short names or drive substitutions lead there) and the name itself.
std::wstring OwnFinalPath(const std::wstring& path) {
  wchar_t full[4096];
  wchar_t* name = nullptr;
  DWORD n = GetFullPathNameW(path.c_str(), 4096, full, &name);
  if (n == 0 || n >= 4096 || !name) return std::wstring();
  std::wstring folderPath(full, static_cast<size_t>(name - full));
  HANDLE folder = CreateFileW(folderPath.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return std::wstring();
  std::wstring final = FinalPath(folder);
  CloseHandle(folder);
  if (final.empty()) return final;
  if (final.back() != L'\\') final += L'\\';
  return final + name;
}

HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }
}  // namespace

std::string WhyNotPlain(void* handle, const std::wstring& path) {
  HANDLE h = static_cast<HANDLE>(handle);
  if (GetFileType(h) != FILE_TYPE_DISK) return "not a file (a pipe or a device)";
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return "of a kind that cannot be told";
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return "a link (a reparse point)";
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "a directory";
  if (info.nNumberOfLinks > 1) return "a file with more than one name (a hard link)";
  std::wstring final = FinalPath(h), own = OwnFinalPath(path);
  if (final.empty() || own.empty() || LowerCasePath(final) != LowerCasePath(own)) return "a link to another file";
  return std::string();
}

std::FILE* OpenPlainFileForAppend(const std::string& path, std::string* why) {
  std::wstring w = WidePath(path);
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_FILE_NOT_FOUND;
  // Created only as a new file: creation never opens what an existing name (a dangling
  // link among them) leads to. Two tries cover another program creating it meanwhile.
  for (int attempt = 0; attempt < 2 && !w.empty() && h == INVALID_HANDLE_VALUE; ++attempt) {
    h = CreateFileW(w.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE || (error = GetLastError()) != ERROR_FILE_NOT_FOUND) break;
    h = CreateFileW(w.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareAll, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE && (error = GetLastError()) != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    *why = error == ERROR_FILE_EXISTS ? "a link to nothing" : "cannot be opened";
    return nullptr;
  }
  *why = WhyNotPlain(h, w);
  int fd = why->empty() ? _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_APPEND | _O_BINARY) : -1;
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "ab");
  if (!file) _close(fd);
  return file;
}

long long OpenFileSize(std::FILE* file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(HandleOf(file), &size) ? size.QuadPart : -1;
}

bool IsFileAt(std::FILE* file, const std::string& path) {
  BY_HANDLE_FILE_INFORMATION mine, there;
  if (!GetFileInformationByHandle(HandleOf(file), &mine)) return false;
  HANDLE h = CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool same = GetFileInformationByHandle(h, &there) && mine.dwVolumeSerialNumber == there.dwVolumeSerialNumber &&
              mine.nFileIndexHigh == there.nFileIndexHigh && mine.nFileIndexLow == there.nFileIndexLow;
  CloseHandle(h);
  return same;
}

// Removed through the handle that was checked, so what goes is what was looked at.
bool RemovePlainFile(const std::string& path, std::string* why) {
  why->clear();
  std::wstring w = WidePath(path);
  HANDLE h = w.empty() ? INVALID_HANDLE_VALUE
                       : CreateFileW(w.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) *why = "cannot be opened";
    return false;
  }
  *why = WhyNotPlain(h, w);
  bool removed = false;
  if (why->empty()) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    removed = SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != 0;
    if (!removed) *why = "cannot be removed";
  }
  CloseHandle(h);
  return removed;
}

#else

namespace {
std::string WhyNotPlain(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (!S_ISREG(st.st_mode)) return "not a file (a FIFO, a socket or a device)";
  if (st.st_nlink != 1) return "a file with more than one name (a hard link)";
  return std::string();
}
}  // namespace

// Opened without waiting: a FIFO without a reader refuses at once instead of blocking.
std::FILE* OpenPlainFileForAppend(const std::string& path, std::string* why) {
  int fd = path.empty() ? -1
                        : open(path.c_str(),
                               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    *why = errno == ELOOP    ? "a symbolic link"
           : errno == ENXIO  ? "a FIFO"
           : errno == EISDIR ? "a directory"
                             : "cannot be opened";
    return nullptr;
  }
  struct stat st;
  *why = fstat(fd, &st) == 0 ? WhyNotPlain(st) : "of a kind that cannot be told";
  if (!why->empty() || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "ab");
  if (!file) close(fd);
  return file;
}

long long OpenFileSize(std::FILE* file) {
  struct stat st;
  return fstat(fileno(file), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool IsFileAt(std::FILE* file, const std::string& path) {
  struct stat mine, there;
  return fstat(fileno(file), &mine) == 0 && lstat(path.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
         mine.st_ino == there.st_ino;
}

// unlink never follows a link; the check keeps whatever this system did not make.
bool RemovePlainFile(const std::string& path, std::string* why) {
  why->clear();
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) *why = "cannot be looked at";
    return false;
  }
  *why = WhyNotPlain(st);
  if (!why->empty()) return false;
  if (unlink(path.c_str()) == 0) return true;
  if (errno != ENOENT) *why = "cannot be removed";
  return false;
}

#endif

}  // namespace base
