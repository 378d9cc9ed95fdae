/*
 * Wraps a transport so that each request and reply is traced and a late reply is not mistaken for
 * the answer to a newer request. Send settles the line first, discards pending input, writes, and
 * records the request in the shared LineMemory; Receive then closes that exchange and reports its
 * outcome to the step state. Callers therefore pair each Send with a Receive. BringInStep and
 * Quiet read the transport directly, so their traffic never counts as a caller's exchange.
 */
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
  if (KeepsStep()) {
    if (m_memory.replyOwed) m_memory.step.Exchanged(m_memory.lastRequest, {});  // no receive took its reply
    m_memory.replyOwed = false;
    const LineStep::Before before = m_memory.step.InStep() ? LineStep::Before::Send  // the usual case: no clock
                                                           : m_memory.step.BeforeRequest(request, NowMicros() / 1000);
    // BringInStep runs only for a Resync verdict; Refuse returns without touching the transport,
    // and both failures leave lastRequest as it was.
    if (before == LineStep::Before::Refuse || (before == LineStep::Before::Resync && !BringInStep())) {
      if (m_note)
        Trace("out 0: " + DescribeBytes(AsBytes(request), static_cast<int>(request.size())) +
              " (not sent: the line does not answer in step)");
      return 0;
    }
  } else if (m_memory.unanswered > 0 && request != m_memory.lastRequest && !m_t.KeepsItsOwnStep()) {
    Quiet();
  }
  m_t.DiscardInput();
  int sent = m_t.Send(AsBytes(request), static_cast<int>(request.size()));
  if (m_note) Trace("out " + std::to_string(sent) + ": " + DescribeBytes(AsBytes(request), sent > 0 ? sent : 0));
  m_memory.lastRequest.assign(request);
  if (sent > 0) ++m_memory.unanswered;
  m_memory.replyOwed = sent > 0;
  return sent;
}

int TracedLine::Receive(uint8_t* buffer, int length, int timeoutMs) {
  // After a Send that wrote nothing no reply can come, so this fails at once instead of waiting
  // out the timeout.
  if (KeepsStep() && m_memory.step.Gone() && !m_memory.replyOwed) {
    if (m_note) Trace("in: line gone (out of step)");
    return -1;
  }
  int got = m_t.Receive(buffer, length, timeoutMs > 0 ? timeoutMs : 0);
  if (m_memory.replyOwed) m_memory.step.Exchanged(m_memory.lastRequest, AsText(buffer, got));
  m_memory.replyOwed = false;
  // Only a whole frame settles a request. If A times out and is repeated, the count is 2; one
  // reply leaves 1, so a different request still goes through Quiet first.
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

bool TracedLine::BringInStep() {
  Resync resync(m_memory.identity);
  const std::string request = IdentityRequest();
  const int silenceMs = ResyncSilenceMs(m_quietMs);
  uint8_t scratch[kReceiveBuffer];
  // Taken before the first write, so the port cannot change hands between the resync and the
  // request it prepares.
  m_t.Hold(true);
  Resync::Next next = resync.Start();
  while (next == Resync::Next::SendRequest || next == Resync::Next::Receive) {
    if (next == Resync::Next::SendRequest) {
      m_t.DiscardInput();
      const int sent = m_t.Send(AsBytes(request), static_cast<int>(request.size()));
      if (m_note) Trace("out " + std::to_string(sent) + ": " + DescribeBytes(AsBytes(request), sent) + " (resync)");
      // Leaving here keeps next at SendRequest, which counts below as not in step.
      if (sent <= 0) break;
    }
    const int got = m_t.Receive(scratch, kReceiveBuffer, silenceMs);
    if (got < 0) break;
    next = resync.Took(AsText(scratch, got));
    if (got > 0 && m_note)
      Trace("in " + std::to_string(got) + ": " + DescribeBytes(scratch, got) +
            (next == Resync::Next::InStep ? " (resync: in step)" : " (late, dropped)"));
  }
  const bool inStep = next == Resync::Next::InStep;
  if (!inStep) m_t.Hold(false);  // in step: the request that follows ends the hold
  m_memory.step.Resynced(inStep, NowMicros() / 1000);
  m_memory.unanswered = 0;
  if (!inStep && m_note) Trace("resync: no identity reply; the line counts as gone for now");
  return inStep;
}

void TracedLine::Quiet() {
  // The deadline is fixed once, so late bytes cannot prolong the wait.
  const int64_t end = NowMicros() + int64_t(m_quietMs) * 1000;
  uint8_t scratch[kReceiveBuffer];
  for (;;) {
    // Rounds up to whole milliseconds: 400 microseconds left gives 1, not an early 0.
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
