#include "Trace.h"

#include <ctime>

#include "Platform.h"
#include "base/AtomicFile.h"
#include "base/PlainFile.h"

#ifdef _WIN32
#include <windows.h>
#else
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

// Opens m_path for appending when it is a plain file: never through a link of any kind
// (a symbolic link, a dangling one, a second name of another file), never waiting on a
// FIFO. Refused, the trace stays off: there is nowhere else to say why.
bool Trace::OpenFile() {
  std::string why;
  m_file = base::OpenPlainFileForAppend(m_path, &why);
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

// The full trace becomes the ".1" file. When another program sharing the trace has done
// so already (this program's file is no longer the one of that name), the trace goes on
// in the new file instead. When another program keeps the full one open (Windows may
// refuse the rename), the trace starts again from empty.
void Trace::Rotate() {
  bool stillHere = base::IsFileAt(m_file, m_path);
  Close();
  std::string old = m_path + ".1";
  if (stillHere) {
#ifdef _WIN32
    std::wstring from = base::WidePath(m_path), to = base::WidePath(old);
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(from.c_str());
#else
    if (std::rename(m_path.c_str(), old.c_str()) != 0) unlink(m_path.c_str());
#endif
  }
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
  std::fprintf(m_file, "%s %+10.3f ms  %s\n", stamp, elapsed, text.c_str());
  std::fflush(m_file);
  // The file's own size, which counts the lines of every program that shares it.
  if (base::OpenFileSize(m_file) >= m_rotateBytes && !m_rotating) Rotate();
}

void Trace::Frame(const std::string& where, const char* direction, const uint8_t* bytes, int length) {
  if (!m_file) return;
  Line(where + " " + direction + " " + std::to_string(length) + ": " + DescribeBytes(bytes, length > 0 ? length : 0));
}

void Trace::Note(const std::string& where, const std::string& text) {
  if (m_file) Line(where + " " + text);
}

}  // namespace sensilink
