// The pipe's end of a tap (sensilink/src/ServicePipe.h, 'T'): the tapped line's reports go
// to the program, one message each, until it closes the pipe, ends, or the service ends.
#include <deque>

#include "ServiceTrace.h"
#include "ExchangeServer.h"
#include "PipeRules.h"
#include "TouchTap.h"
#include "base/BoundedIo.h"
#include "protocol/Vocabulary.h"
#include "sensilink/src/ServicePipe.h"

namespace touchservice {

namespace {

constexpr int kResetTimeoutMs = 500;
constexpr DWORD kPeekEveryMs = 100;

}  // namespace

void ExchangeServer::ServeTap(HANDLE pipe, const std::string& request) {
  std::string port;
  bool reset = false;
  HANDLE writeDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A report the program has not taken in time ends the tap (its reports make input again).
  bool late = false;
  auto write = [&](const std::string& message) {
    const base::IoResult sent =
        base::WriteBounded(pipe, message.data(), static_cast<DWORD>(message.size()), kTakeWithinMs, writeDone, m_stop);
    late = sent.end == base::IoEnd::TimedOut;
    return sent.Done();
  };
  if (!sensilink::DecodeTapRequest(request, port, reset) || (!port.empty() && !m_lines.Find(port))) {
    write(std::string());
    ::CloseHandle(writeDone);
    return;
  }
  std::mutex lock;
  std::deque<std::string> queue;
  HANDLE queued = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  TouchTaps::Handle tap = Taps().Open(port, [&](const std::string& from, const protocol::TouchReport& report) {
    std::lock_guard<std::mutex> l(lock);
    queue.push_back(sensilink::EncodeTapReport(from, report));
    ::SetEvent(queued);
  });
  TraceNote(port.empty() ? "touch service" : port, "tap opened: its reports go to a program, not to input");

  // The program's end is looked at between reports: a closed end (the program ended, or
  // let the tap go) fails the peek.
  bool open = write("+");
  while (open) {
    HANDLE waits[2] = {queued, m_stop};
    const DWORD woke = ::WaitForMultipleObjects(2, waits, FALSE, kPeekEveryMs);
    if (woke == WAIT_OBJECT_0 + 1) break;
    DWORD waiting = 0;
    if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) break;
    std::deque<std::string> out;
    {
      std::lock_guard<std::mutex> l(lock);
      out.swap(queue);
    }
    for (const std::string& message : out)
      if (!(open = write(message))) break;
  }
  if (late) NoteDropped(pipe, "did not take its tap's reports");
  Taps().Close(tap);  // before the queue and its event go
  ::CloseHandle(queued);
  ::CloseHandle(writeDone);
  if (reset && !port.empty()) {
    // RAM back to the permanent block: whatever the program put there for its measurement
    // goes, and a table it made permanent stays.
    std::shared_ptr<ControllerLine> line = m_lines.Find(port);
    const std::string reply =
        line ? line->Exchange({static_cast<char>(protocol::kSoh), 'R', 'S', static_cast<char>(protocol::kCr)},
                              kResetTimeoutMs)
             : std::string();
    TraceNote(port, reply.empty() ? "tap closed; the reset was not answered" : "tap closed; controller reset");
  } else {
    TraceNote(port.empty() ? "touch service" : port, "tap closed");
  }
}

}  // namespace touchservice
