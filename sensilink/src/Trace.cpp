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

// Opens m_path for appending without following a link: natively O_NOFOLLOW; on
// Windows the reparse point itself is opened and refused.
bool Trace::OpenFile() {
#ifdef _WIN32
  std::wstring w = base::WidePath(m_path);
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
  m_size = static_cast<long>(info.nFileSizeLow);
  if (info.nFileSizeHigh) m_size = m_rotateBytes;
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_APPEND | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return false;
  }
  m_file = _fdopen(fd, "ab");
  if (!m_file) _close(fd);
#else
  int fd = open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  m_size = st.st_size > m_rotateBytes ? m_rotateBytes : static_cast<long>(st.st_size);
  m_file = fdopen(fd, "ab");
  if (!m_file) close(fd);
#endif
  return m_file != nullptr;
}

void Trace::Open(const std::string& path, long rotateBytes) {
  Close();
  m_path = path;
  m_rotateBytes = rotateBytes;
  if (path.empty()) return;
  m_startMicros = NowMicros();
  if (OpenFile()) Line("trace opened");
}

// The full trace becomes the ".1" file. When another program keeps that one open
// (Windows refuses the rename), the trace starts again from empty instead.
void Trace::Rotate() {
  Close();
  std::string old = m_path + ".1";
#ifdef _WIN32
  std::wstring from = base::WidePath(m_path), to = base::WidePath(old);
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(from.c_str());
#else
  if (std::rename(m_path.c_str(), old.c_str()) != 0) unlink(m_path.c_str());
#endif
  m_rotating = true;
  if (OpenFile()) Line("trace continued; the earlier lines are in " + old);
  m_rotating = false;
}

void Trace::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

void Trace::Line(const std::string& text) {
  if (!m_file) return;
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
  double elapsed = static_cast<double>(NowMicros() - m_startMicros) / 1000.0;
  int written = std::fprintf(m_file, "%s %+10.3f ms  %s\n", stamp, elapsed, text.c_str());
  std::fflush(m_file);
  if (written > 0) m_size += written;
  if (m_size >= m_rotateBytes && !m_rotating) Rotate();
}

void Trace::Frame(const std::string& where, const char* direction, const uint8_t* bytes, int length) {
  if (!m_file) return;
  Line(where + " " + direction + " " + std::to_string(length) + ": " + DescribeBytes(bytes, length > 0 ? length : 0));
}

void Trace::Note(const std::string& where, const std::string& text) {
  if (m_file) Line(where + " " + text);
}

}  // namespace sensilink
