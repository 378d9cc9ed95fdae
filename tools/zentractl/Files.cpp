#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zentractl {

namespace {

#ifdef _WIN32
FILE* Open(const std::string& path, const wchar_t* mode) { return _wfopen(Wide(path).c_str(), mode); }

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Replace(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}
void Remove(const std::string& path) { DeleteFileW(Wide(path).c_str()); }

// A pipe or a device (CON, a COM port) would hold the read up for as long as it likes.
bool IsRegularFile(FILE* f) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) == FILE_TYPE_DISK;
}
#else
// Reading opens without waiting (a FIFO's open would block until a writer comes).
FILE* Open(const std::string& path, const wchar_t* mode) {
  if (mode[0] != L'r') return std::fopen(path.c_str(), "wb");
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

bool IsRegularFile(FILE* f) {
  struct stat st;
  return fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Replace(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }
void Remove(const std::string& path) { std::remove(path.c_str()); }
#endif

std::string Reason(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

#ifdef _WIN32
std::string Utf8(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, &out[0], n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& text) {
  const int length = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), length, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), length, &out[0], n);
  return out;
}
#endif

bool ReadTextFile(const std::string& path, std::string* bytes, std::string* why, size_t limit, bool tail) {
  bytes->clear();
  if (IsFolder(path)) {
    *why = "it is a folder";
    return false;
  }
  errno = 0;
  FILE* f = Open(path, L"rb");
  if (!f) {
    *why = Reason(errno);
    return false;
  }
  if (!IsRegularFile(f)) {
    std::fclose(f);
    *why = "it is not a regular file";
    return false;
  }
  char buffer[4096];
  size_t n;
  bool cut = false;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes->append(buffer, n);
    if (bytes->size() > limit) {
      if (!tail) break;
      bytes->erase(0, bytes->size() - limit);
      cut = true;
    }
  }
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) {
    *why = Reason(error);
    return false;
  }
  if (cut) {
    const size_t lineStart = bytes->find('\n');
    if (lineStart != std::string::npos) bytes->erase(0, lineStart + 1);
  }
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& bytes, std::string* why) {
  const std::string temporary = path + ".tmp";
  errno = 0;
  FILE* f = Open(temporary, L"wb");
  if (!f) {
    *why = Reason(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    *why = Reason(written ? errno : writeError);
    Remove(temporary);
    return false;
  }
  if (!Replace(temporary, path)) {
    *why = IsFolder(path) ? "it is a folder" : "it could not be replaced";
    Remove(temporary);
    return false;
  }
  return true;
}

}  // namespace zentractl
