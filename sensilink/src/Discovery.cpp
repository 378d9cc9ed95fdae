#include "Discovery.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Frames.h"
#include "Platform.h"
#include "Trace.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink {

namespace {

constexpr int kOpenAllowanceMs = 500;

class Prober {
 public:
  Prober(Transport& t, ProbeOutcome& out) : m_t(t), m_out(out) {}

  // The reply to request within timeoutMs, with a second attempt in the same time
  // when the first brought nothing at all (a controller that wakes slowly).
  std::string Ask(const std::string& request, int timeoutMs, bool secondAttempt) {
    const int first = secondAttempt ? timeoutMs / 2 : timeoutMs;
    Send(request);
    std::string reply = Receive(first);
    bool resent = false;
    if (reply.empty() && secondAttempt) {
      Send(request);
      resent = true;
      reply = Receive(timeoutMs - first);
    } else if (!Complete(reply) && !reply.empty()) {
      reply += Receive(timeoutMs - first);
    }
    // After a second request a late reply to the first may still be on its way; it
    // must not be taken for the next command's reply.
    if (resent && Complete(reply)) Receive(first);
    return Complete(reply) ? reply : std::string();
  }

 private:
  static bool Complete(const std::string& r) {
    return r.size() >= 2 && static_cast<uint8_t>(r.front()) == kSoh && static_cast<uint8_t>(r.back()) == kCr;
  }
  void Send(const std::string& bytes) {
    m_t.DiscardInput();
    int sent = m_t.Send(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    Note("out " + std::to_string(sent) + ": " +
         DescribeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), sent > 0 ? sent : 0));
  }
  std::string Receive(int timeoutMs) {
    uint8_t buffer[128] = {};
    int got = m_t.Receive(buffer, sizeof buffer, timeoutMs > 0 ? timeoutMs : 0);
    if (got > 0)
      Note("in " + std::to_string(got) + ": " + DescribeBytes(buffer, got));
    else
      Note(got < 0 ? "in: line gone" : "in: timeout");
    return got > 0 ? std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(got)) : std::string();
  }
  void Note(const std::string& text) { m_out.notes.push_back(text); }

  Transport& m_t;
  ProbeOutcome& m_out;
};

std::string RateList(const std::vector<int>& bauds) {
  std::string s;
  for (int b : bauds) s += (s.empty() ? "" : ", ") + std::to_string(b);
  return s;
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
    out.notes.push_back(transport.Problem());
    return;
  }
  Prober prober(transport, out);
  for (int baud : setup.bauds) {
    if (!transport.SetBaud(baud)) {
      out.notes.push_back("cannot be set to " + std::to_string(baud) + " baud");
      continue;
    }
    std::string reply = prober.Ask(CommandRequest('O', 'I'), setup.timeoutMs, true);
    auto text = ParseTextReply(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int>(reply.size()), 3, 98);
    if (!text) continue;
    out.identity = *text;
    out.baud = baud;
    break;
  }
  if (out.identity.empty()) {
    out.notes.push_back("no controller (no identity reply at " + RateList(setup.bauds) + " baud)");
    transport.Close();
    return;
  }
  std::string reply = prober.Ask(CommandRequest('N', 'M'), setup.timeoutMs, false);
  auto name = ParseTextReply(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int>(reply.size()), 1,
                             touchsim::kMaxNameLength);
  out.name = name && IsPlausibleName(*name) ? *name : setup.port;
  out.notes.push_back("controller " + out.name + " identity " + out.identity + " at " + std::to_string(out.baud) +
                      " baud" + (name && !IsPlausibleName(*name) ? " (name reply '" + *name + "' not taken)" : ""));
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
