// How a controller's line is read: how many bytes the waiting read asks for, and when
// the port's read time-out is on. Plain code; the line's thread applies it.
//
// At rest the line is quiet and a read of one byte waits as long as it takes (no read
// time-out), so an idle line costs nothing. While a contact is down the controller
// sends a report every 10 ms: then a read asks for a whole report (or the rest of one)
// and the port's total read time-out (kStreamReadTimeoutMs) bounds it, so each report
// wakes the thread once, not once a byte as it trickles in at the line's rate, and a
// shorter burst (noise, a reply) is handed over within the time-out all the same.
// A reply awaited by an exchange is read a byte at a time from the next read on; a read
// of a whole report already under way when the request goes out is not cut short, so
// it can hold the reply back by kStreamReadTimeoutMs at most.
// The stream ends with a report that does not touch, or when kQuietReadsToRest reads
// in a row bring nothing (a lift lost on the line).
#pragma once

namespace touchservice {

constexpr int kStreamReadTimeoutMs = 20;  // two report periods
constexpr int kQuietReadsToRest = 3;

class LineReadPlan {
 public:
  // The read that follows asks for this many bytes: `reportBytesToCome` is what the report
  // being read still lacks (0: none begun).
  int NextReadSize(int reportBytesToCome, bool replyAwaited) const;
  // Whether the port's read time-out is to be on for that read.
  bool Streaming() const { return m_streaming; }
  // What a read brought: `bytes`, among them `reports` whole reports, the last of which
  // touched or not.
  void Took(int bytes, int reports, bool lastTouching);
  // The line was opened again: at rest.
  void Reset() { *this = LineReadPlan(); }

 private:
  bool m_streaming = false;
  int m_quietReads = 0;
};

}  // namespace touchservice
