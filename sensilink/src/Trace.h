// The protocol trace: every frame out and in, probes, opens and timeouts, each line
// with the wall-clock time and the milliseconds since the library started. Off unless
// the configuration names a trace file. It is written only as a plain file (a trace
// named by a link of any kind, a FIFO or a device stays off), and when the file reaches
// kRotateBytes, whoever wrote it, it becomes "<name>.1" (the previous ".1" goes) and a
// new file starts, so a trace takes at most about twice that.
#ifndef SENSILINK_TRACE_H
#define SENSILINK_TRACE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace sensilink {

class Trace {
 public:
  static constexpr long kRotateBytes = 4L * 1024 * 1024;

  ~Trace() { Close(); }
  // Appends; nothing happens when it cannot open. rotateBytes is for tests.
  void Open(const std::string& path, long rotateBytes = kRotateBytes);
  void Close();
  bool On() const { return m_file != nullptr; }
  void Frame(const std::string& where, const char* direction, const uint8_t* bytes, int length);
  void Note(const std::string& where, const std::string& text);

 private:
  void Line(const std::string& text);
  bool OpenFile();
  void Rotate();
  std::string m_path;
  long m_rotateBytes = kRotateBytes;
  bool m_rotating = false;
  std::FILE* m_file = nullptr;
  int64_t m_startMicros = 0;
};

// "01 47 50 33 33 0D  .GP33."
std::string DescribeBytes(const uint8_t* bytes, int length);

}  // namespace sensilink

#endif
