#include "Trace.h"

#include <ctime>

#include "Platform.h"
#include "base/AtomicFile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace sensilink {

std::string DescribeBytes(const uint8_t* bytes, int length) {
  static const char hex[] = "0123456789ABCDEF";
  std::string codes, text;
  for (int i = 0; i < length; ++i) {
    uint8_t b = bytes[i];
    if (i) codes += ' ';
    codes += hex[b >> 4];
    codes += hex[b & 15];
    text += (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '.';
  }
  return codes + "  |" + text + "|";
}

// Opens path_ for appending without following a link: natively O_NOFOLLOW; on
// Windows the reparse point itself is opened and refused.
bool Trace::OpenFile() {
#ifdef _WIN32
  std::wstring w = base::WidePath(path_);
  if (w.empty()) return false;
  HANDLE h = CreateFileW(w.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(h);
    return false;
  }
  size_ = static_cast<long>(info.nFileSizeLow);
  if (info.nFileSizeHigh) size_ = rotateBytes_;
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_APPEND | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return false;
  }
  file_ = _fdopen(fd, "ab");
  if (!file_) _close(fd);
#else
  int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  size_ = st.st_size > rotateBytes_ ? rotateBytes_ : static_cast<long>(st.st_size);
  file_ = fdopen(fd, "ab");
  if (!file_) close(fd);
#endif
  return file_ != nullptr;
}

void Trace::Open(const std::string& path, long rotateBytes) {
  Close();
  path_ = path;
  rotateBytes_ = rotateBytes;
  if (path.empty()) return;
  startMicros_ = NowMicros();
  if (OpenFile()) Line("trace opened");
}

// The full trace becomes the ".1" file. When another program keeps that one open
// (Windows refuses the rename), the trace starts again from empty instead.
void Trace::Rotate() {
  Close();
  std::string old = path_ + ".1";
#ifdef _WIN32
  std::wstring from = base::WidePath(path_), to = base::WidePath(old);
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(from.c_str());
#else
  if (std::rename(path_.c_str(), old.c_str()) != 0) unlink(path_.c_str());
#endif
  rotating_ = true;
  if (OpenFile()) Line("trace continued; the earlier lines are in " + old);
  rotating_ = false;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void Trace::Line(const std::string& text) {
  if (!file_) return;
  char stamp[64];
#ifdef _WIN32
  SYSTEMTIME t;
  GetLocalTime(&t);
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond, t.wMilliseconds);
#else
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm tm;
  localtime_r(&tv.tv_sec, &tm);
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long>(tv.tv_usec / 1000));
#endif
  double elapsed = static_cast<double>(NowMicros() - startMicros_) / 1000.0;
  int written = std::fprintf(file_, "%s %+10.3f ms  %s\n", stamp, elapsed, text.c_str());
  std::fflush(file_);
  if (written > 0) size_ += written;
  if (size_ >= rotateBytes_ && !rotating_) Rotate();
}

void Trace::Frame(const std::string& where, const char* direction, const uint8_t* bytes, int length) {
  if (!file_) return;
  Line(where + " " + direction + " " + std::to_string(length) + ": " + DescribeBytes(bytes, length > 0 ? length : 0));
}

void Trace::Note(const std::string& where, const std::string& text) {
  if (file_) Line(where + " " + text);
}

}  // namespace sensilink
