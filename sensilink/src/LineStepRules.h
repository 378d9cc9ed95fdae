// Keeping a controller's line in step. Replies carry no mark of their request: once an
// exchange has ended without its own reply (nothing came in time, the reply was cut or
// has another request's shape), a late reply still on its way would be taken by the next
// request, and that one's by the one after, for good. Such a line is out of step, and
// before its next request is written it is brought back: the identity the controller is
// known by is asked for and every frame up to (and including) the identity reply is
// dropped. A controller answers its requests in order, so nothing owed from before comes
// after that reply.
//
// Bounded: a line that gives no identity reply within kResyncTries tries (each ended by
// a silence of ResyncSilenceMs) or that babbles kResyncFramesMax frames is gone: its
// exchanges fail at once, without writing, until the controller is found again by a
// scan or kGoneRetryMs have passed (then one resync is tried again).
//
// A repeat of the request whose reply is owed needs no resync: whichever of its replies
// comes first answers it just the same (a controller a little slower than the receive
// timeout is still read). The line stays out of step until a resync.
//
// A line in step costs nothing: one test before a request, one shape check after it.
// The rules hold no I/O; the library's line (TracedLine) and the touch service's line
// (ControllerLine) carry them out.
#ifndef SENSILINK_LINE_STEP_RULES_H
#define SENSILINK_LINE_STEP_RULES_H

#include <cstdint>
#include <string>
#include <string_view>

namespace sensilink {

constexpr int kResyncTries = 2;
constexpr int kResyncFramesMax = 16;
constexpr int kGoneRetryMs = 2000;
// How long a resync waits for the next frame before it asks again: long enough for a
// reply that is late by several receive timeouts, and for a slow flash write ('W''P').
constexpr int kResyncSilenceMinMs = 500;
inline int ResyncSilenceMs(int receiveTimeoutMs) {
  return 4 * receiveTimeoutMs > kResyncSilenceMinMs ? 4 * receiveTimeoutMs : kResyncSilenceMinMs;
}

// Whether `reply` (what the receive after `request` brought) can be that request's own
// reply by its shape: a whole frame, of the length the command's replies have ('G''P':
// four hexadecimal digits; 'S''P', 'W''P', 'P''L', 'R''S': one character; 'O''I',
// 'N''M': a text).
// A request the rules do not know takes any whole frame.
bool ReplyFits(std::string_view request, std::string_view reply);

// The line's state from one exchange to the next.
class LineStep {
 public:
  enum class Before { Send, Resync, Refuse };
  // What must happen before `request` is written at nowMs.
  Before BeforeRequest(std::string_view request, int64_t nowMs) const;
  // A request was written and the receive after it brought `reply` (empty: nothing, or
  // no receive followed before the next request).
  void Exchanged(std::string_view request, std::string_view reply);
  // How a resync ended.
  void Resynced(bool inStep, int64_t nowMs);
  // The line was opened anew (its input purged): nothing is owed.
  void Reset() { *this = LineStep(); }
  // The line may carry a reply owed to none of our requests (another program had the
  // port): brought back in step first.
  void Doubt() {
    m_state = State::OutOfStep;
    m_owed.clear();
  }
  // A scan found the controller again: a gone line is tried again at its next request.
  void FoundAgain() {
    if (m_state == State::Gone) Doubt();
  }
  bool InStep() const { return m_state == State::InStep; }
  bool Gone() const { return m_state == State::Gone; }

 private:
  enum class State { InStep, OutOfStep, Gone };
  State m_state = State::InStep;
  int64_t m_goneAtMs = 0;
  std::string m_owed;  // the request whose replies may still come; empty: unknown or several
};

// One resync, step by step. The carrier asks Start(), then does what each answer says:
//   SendRequest: drop what has arrived, write IdentityRequest(), then Receive;
//   Receive:     read one reply (up to its CR) for at most ResyncSilenceMs and hand the
//                bytes to Took (empty when nothing came);
//   InStep / Gone: the end (LineStep::Resynced).
class Resync {
 public:
  enum class Next { SendRequest, Receive, InStep, Gone };
  explicit Resync(std::string identity) : m_identity(std::move(identity)) {}
  Next Start();
  Next Took(std::string_view bytes);
  int Dropped() const { return m_dropped; }  // frames and fragments dropped (for the trace)

 private:
  std::string m_identity;
  int m_tries = 0;
  int m_dropped = 0;
};

std::string IdentityRequest();  // SOH 'O' 'I' CR

}  // namespace sensilink

#endif
