// The protocol trace: every frame out and in, probes, opens and timeouts, each line
// with the wall-clock time and the milliseconds since the library started. Off unless
// the configuration names a trace file.
#ifndef SENSILINK_TRACE_H
#define SENSILINK_TRACE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace sensilink {

class Trace {
 public:
  ~Trace() { Close(); }
  void Open(const std::string& path);  // appends; nothing happens when it cannot open
  void Close();
  bool On() const { return file_ != nullptr; }
  void Frame(const std::string& where, const char* direction, const uint8_t* bytes, int length);
  void Note(const std::string& where, const std::string& text);

 private:
  void Line(const std::string& text);
  std::FILE* file_ = nullptr;
  int64_t startMicros_ = 0;
};

// "01 47 50 33 33 0D  .GP33."
std::string DescribeBytes(const uint8_t* bytes, int length);

}  // namespace sensilink

#endif
