// Reply bytes out of a line that also carries the controller's touch reports: every byte
// read goes through the line splitter, reports are dropped whole, and a reply ends at its
// own CR (a report byte never ends or spoils it). Bytes that are discarded go through the
// splitter too, so that a report cut by a discard is not taken for reply bytes.
#ifndef SENSILINK_REPLY_READER_H
#define SENSILINK_REPLY_READER_H

#include <cstddef>
#include <cstdint>

#include "protocol/TouchReport.h"
#include "protocol/Vocabulary.h"

namespace sensilink {

class ReplyReader {
 public:
  // Takes raw bytes until the reply's CR (complete) or until room reply bytes are in;
  // returns how many raw bytes it took (the rest belong to what follows).
  size_t Take(const uint8_t* raw, size_t n, uint8_t* out, int room, int& have, bool& complete) {
    size_t i = 0;
    while (i < n && !complete && have < room) {
      protocol::LineSplitter::Result r = m_splitter.Take(raw[i++]);
      if (r.kind != protocol::LineSplitter::Kind::ReplyByte) continue;
      out[have++] = r.byte;
      complete = r.byte == protocol::kCr;
    }
    return i;
  }
  void Skip(const uint8_t* raw, size_t n) {
    for (size_t i = 0; i < n; ++i) m_splitter.Take(raw[i]);
  }
  // A new line or a new rate: nothing of a report before it counts.
  void Restart() { m_splitter.Reset(); }

 private:
  protocol::LineSplitter m_splitter;
};

}  // namespace sensilink

#endif
