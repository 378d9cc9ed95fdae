#include "Trace.h"

#include <ctime>

#include "Platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/time.h>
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

void Trace::Open(const std::string& path) {
  Close();
  if (path.empty()) return;
#ifdef _WIN32
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
  UINT cp = n > 0 ? CP_UTF8 : CP_ACP;
  n = MultiByteToWideChar(cp, 0, path.c_str(), -1, nullptr, 0);
  if (n <= 0) return;
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, 0, path.c_str(), -1, &w[0], n);
  file_ = _wfopen(w.c_str(), L"ab");
#else
  file_ = std::fopen(path.c_str(), "ab");
#endif
  startMicros_ = NowMicros();
  if (file_) Line("trace opened");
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
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
#else
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm tm;
  localtime_r(&tv.tv_sec, &tm);
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<long>(tv.tv_usec / 1000));
#endif
  double elapsed = static_cast<double>(NowMicros() - startMicros_) / 1000.0;
  std::fprintf(file_, "%s %+10.3f ms  %s\n", stamp, elapsed, text.c_str());
  std::fflush(file_);
}

void Trace::Frame(const std::string& where, const char* direction, const uint8_t* bytes, int length) {
  if (!file_) return;
  Line(where + " " + direction + " " + std::to_string(length) + ": " +
       DescribeBytes(bytes, length > 0 ? length : 0));
}

void Trace::Note(const std::string& where, const std::string& text) {
  if (file_) Line(where + " " + text);
}

}  // namespace sensilink
