#include "TracedLine.h"

#include "Frames.h"
#include "Platform.h"
#include "Trace.h"

namespace sensilink {

namespace {
// Room for any reply the library takes, and then some (a longer one is cut and fails).
constexpr int kReceiveBuffer = 128;
}  // namespace

int TracedLine::Send(std::string_view request) {
  if (m_memory.unanswered > 0 && request != m_memory.lastRequest) Quiet();
  m_t.DiscardInput();
  int sent = m_t.Send(AsBytes(request), static_cast<int>(request.size()));
  if (m_note) Trace("out " + std::to_string(sent) + ": " + DescribeBytes(AsBytes(request), sent > 0 ? sent : 0));
  m_memory.lastRequest.assign(request);
  if (sent > 0) ++m_memory.unanswered;
  return sent;
}

int TracedLine::Receive(uint8_t* buffer, int length, int timeoutMs) {
  int got = m_t.Receive(buffer, length, timeoutMs > 0 ? timeoutMs : 0);
  if (got > 0 && IsWholeFrame(AsText(buffer, got)) && m_memory.unanswered > 0) --m_memory.unanswered;
  if (m_note) {
    if (got > 0)
      Trace("in " + std::to_string(got) + ": " + DescribeBytes(buffer, got));
    else
      Trace(got < 0 ? "in: line gone" : "in: timeout");
  }
  return got;
}

std::string TracedLine::Receive(int timeoutMs, bool* gone) {
  uint8_t buffer[kReceiveBuffer] = {};
  int got = Receive(buffer, kReceiveBuffer, timeoutMs);
  if (gone) *gone = got < 0;
  return std::string(AsText(buffer, got));
}

void TracedLine::Quiet() {
  const int64_t end = NowMicros() + int64_t(m_quietMs) * 1000;
  uint8_t scratch[kReceiveBuffer];
  for (;;) {
    const int64_t left = (end - NowMicros() + 999) / 1000;
    if (left <= 0) break;
    int got = m_t.Receive(scratch, kReceiveBuffer, static_cast<int>(left));
    if (got < 0) break;
    if (got > 0 && m_note) Trace("in " + std::to_string(got) + ": " + DescribeBytes(scratch, got) + " (late, dropped)");
    if (got == 0) SleepMillis(1);  // a transport that returns at once must not make this spin
  }
  m_memory.unanswered = 0;
}

}  // namespace sensilink
