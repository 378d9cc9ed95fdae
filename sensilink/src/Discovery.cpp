#include "Discovery.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Frames.h"
#include "Platform.h"
#include "TracedLine.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink {

namespace {

constexpr int kOpenAllowanceMs = 500;

// The probe's exchanges, traced into the outcome's notes (written when discovery ends).
class Prober {
 public:
  Prober(Transport& t, ProbeOutcome& out, int timeoutMs)
      : m_timeoutMs(timeoutMs),
        m_line(t, m_memory, timeoutMs / 2, [&out](const std::string& text) { out.notes.push_back(text); }) {}

  // The reply to request within the timeout, with a second attempt halfway through when
  // the first brought nothing at all (a controller that wakes slowly). A late reply to
  // the first is the line's to drop before the next, different request.
  std::string Ask(const std::string& request, bool secondAttempt) {
    const int first = secondAttempt ? m_timeoutMs / 2 : m_timeoutMs;
    m_line.Send(request);
    std::string reply = m_line.Receive(first);
    if (reply.empty() && secondAttempt) {
      m_line.Send(request);
      reply = m_line.Receive(m_timeoutMs - first);
    } else if (!IsWholeFrame(reply) && !reply.empty()) {
      reply += m_line.Receive(m_timeoutMs - first);
    }
    return IsWholeFrame(reply) ? reply : std::string();
  }

 private:
  int m_timeoutMs;
  LineMemory m_memory;
  TracedLine m_line;
};

// " at 115200, 57600 baud"; nothing for a transport that has no rate (rate 0).
std::string AtRates(const std::vector<int>& bauds) {
  std::string s;
  for (int b : bauds)
    if (b) s += (s.empty() ? "" : ", ") + std::to_string(b);
  return s.empty() ? s : " at " + s + " baud";
}

}  // namespace

bool IsPlausibleName(const std::string& text) {
  if (text.size() < 2 || text.size() > touchsim::kMaxNameLength) return false;
  bool visible = false;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
    visible = visible || c != ' ';
  }
  return visible;
}

int DiscoveryDeadlineMs(size_t rates, int timeoutMs) {
  return kOpenAllowanceMs + timeoutMs * (static_cast<int>(rates) + 2);
}

void ProbePort(Transport& transport, const ProbeSetup& setup, ProbeOutcome& out) {
  out.port = setup.port;
  if (!transport.Open()) {
    out.busy = transport.Busy();
    out.notes.push_back(transport.Problem());
    return;
  }
  Prober prober(transport, out, setup.timeoutMs);
  std::vector<int> bauds = setup.bauds;
  const int known = setup.rememberedBaud ? setup.rememberedBaud() : 0;
  if (known) {
    auto at = std::find(bauds.begin(), bauds.end(), known);
    if (at != bauds.end()) std::rotate(bauds.begin(), at, at + 1);
  }
  for (int baud : bauds) {
    if (!transport.SetBaud(baud)) {
      out.notes.push_back("cannot be set to " + std::to_string(baud) + " baud");
      continue;
    }
    auto text = ParseTextReply(prober.Ask(CommandRequest('O', 'I'), true), kMinIdentityLength, kMaxIdentityLength);
    if (!text) continue;
    out.identity = *text;
    out.baud = baud;
    out.baudWasRemembered = baud == known;
    break;
  }
  if (out.identity.empty()) {
    out.notes.push_back("no controller (no identity reply" + AtRates(setup.bauds) + ")");
    transport.Close();
    return;
  }
  // The controller is there (it told its identity): a name reply missed on a loaded machine
  // is asked for once more, a whole receive timeout, before the port stands in for the name
  // (which the programs use with the port to find the controller again).
  std::string nameReply = prober.Ask(CommandRequest('N', 'M'), false);
  if (nameReply.empty()) nameReply = prober.Ask(CommandRequest('N', 'M'), false);
  auto name = ParseTextReply(nameReply, 1, touchsim::kMaxNameLength);
  out.name = name && IsPlausibleName(*name) ? *name : setup.port;
  out.notes.push_back("controller " + out.name + " identity " + out.identity + AtRates({out.baud}) +
                      (name && !IsPlausibleName(*name) ? " (name reply '" + *name + "' not taken)" : ""));
}

std::vector<ProbeOutcome> ProbePorts(const std::vector<ProbeSetup>& setups, const TransportMaker& make,
                                     int deadlineMs) {
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    std::vector<ProbeOutcome> outcomes;
    std::vector<bool> done;
    size_t left = 0;
    bool abandoned = false;
  };
  auto shared = std::make_shared<Shared>();
  shared->outcomes.resize(setups.size());
  shared->done.assign(setups.size(), false);
  shared->left = setups.size();
  auto probe = [shared, make](size_t i, ProbeSetup setup) {
    ProbeOutcome outcome;
    std::unique_ptr<Transport> transport = make(setup.port);
    ProbePort(*transport, setup, outcome);
    if (!outcome.identity.empty()) outcome.transport = std::move(transport);
    std::unique_lock<std::mutex> l(shared->m);
    if (shared->abandoned) return;  // too late: the port is closed again as this ends
    shared->outcomes[i] = std::move(outcome);
    shared->done[i] = true;
    --shared->left;
    l.unlock();
    shared->cv.notify_all();
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (size_t i = 0; i < setups.size(); ++i) {
    try {
      std::thread(probe, i, setups[i]).detach();
    } catch (const std::exception&) {
      probe(i, setups[i]);  // no thread to be had: probed here
    }
  }
  std::unique_lock<std::mutex> l(shared->m);
  shared->cv.wait_until(l, deadline, [&] { return shared->left == 0; });
  shared->abandoned = true;
  std::vector<ProbeOutcome> result = std::move(shared->outcomes);
  for (size_t i = 0; i < setups.size(); ++i) {
    if (shared->done[i]) continue;
    result[i].port = setups[i].port;
    result[i].notes.push_back("probe did not end within the deadline of " + std::to_string(deadlineMs) +
                              " ms (its open or the line hangs): skipped");
  }
  return result;
}

}  // namespace sensilink
