// One controller's line as the library's exchanges use it, in discovery and after: every
// frame out and in and every timeout is one trace line, and a reply that comes after its
// request's timeout is never taken for another request's: a line whose identity is known
// is brought back in step before its next request (LineStepRules.h); in discovery, before
// it is known, the line is let fall quiet instead.
#ifndef SENSILINK_TRACED_LINE_H
#define SENSILINK_TRACED_LINE_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "LineStepRules.h"
#include "Transport.h"

namespace sensilink {

// What a line remembers from one exchange to the next (kept with its controller).
struct LineMemory {
  std::string lastRequest;
  int unanswered = 0;    // requests sent since the last whole reply: their replies may still come
  std::string identity;  // the controller's identity text, once known: what a resync asks for
  LineStep step;
  bool replyOwed = false;  // lastRequest went out and no receive has followed yet
};

class TracedLine {
 public:
  // One trace line about this port (without the port's name); empty: no trace.
  using Note = std::function<void(const std::string& text)>;

  // quietMs: how long the line is let fall silent before a new request while earlier
  // ones are unanswered (one receive timeout of theirs).
  TracedLine(Transport& transport, LineMemory& memory, int quietMs, Note note)
      : m_t(transport), m_memory(memory), m_quietMs(quietMs), m_note(std::move(note)) {}

  // Drops what arrived unasked, then sends. A line out of step is brought back in step
  // first (not for a repeat of the request whose reply is owed: a late reply answers it
  // just the same); a gone one sends nothing (0). Before the identity is known: before a
  // request that differs from the unanswered ones, whatever arrives within quietMs is
  // dropped as well.
  int Send(std::string_view request);
  // Reply bytes into buffer (see Transport::Receive); -1 when the line is gone.
  int Receive(uint8_t* buffer, int length, int timeoutMs);
  // The same into a string; gone tells a line that is gone from a timeout.
  std::string Receive(int timeoutMs, bool* gone = nullptr);

 private:
  void Quiet();
  bool KeepsStep() const { return !m_memory.identity.empty() && !m_t.KeepsItsOwnStep(); }
  bool BringInStep();  // true when the line is in step again
  void Trace(const std::string& text) {
    if (m_note) m_note(text);
  }

  Transport& m_t;
  LineMemory& m_memory;
  int m_quietMs;
  Note m_note;
};

}  // namespace sensilink

#endif
