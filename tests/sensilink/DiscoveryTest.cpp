// Discovery on ports that behave as real ones can: answering at one rate only, waking
// slowly, silent, refusing to be a serial port, and an open that does not return.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "Discovery.h"

using sensilink::ProbeOutcome;
using sensilink::ProbeSetup;
using sensilink::Transport;

namespace {

// A port with a scripted controller behind it.
struct Behaviour {
  int baud = 115200;           // the only rate it answers at; 0: never answers
  int dropFirst = 0;           // requests it misses first (a controller waking up)
  std::string name = "PANEL";  // the name reply's text
  int dropName = 0;            // name requests it misses first (its reply late on a loaded machine)
  bool serial = true;
  bool blockOpen = false;  // Open() waits until released
  bool busy = false;       // somebody else holds it
};

struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  void Release() {
    std::lock_guard<std::mutex> l(m);
    open = true;
    cv.notify_all();
  }
};

class FakePort : public Transport {
 public:
  FakePort(std::string port, Behaviour b, std::shared_ptr<Gate> gate, std::shared_ptr<std::atomic<int>> identityAsks)
      : m_port(std::move(port)), m_b(b), m_gate(std::move(gate)), m_asks(std::move(identityAsks)) {}
  bool Open() override {
    if (m_b.blockOpen) {
      std::unique_lock<std::mutex> l(m_gate->m);
      m_gate->cv.wait(l, [&] { return m_gate->open; });
      return false;
    }
    return m_open = m_b.serial && !m_b.busy;
  }
  void Close() override { m_open = false; }
  bool IsOpen() const override { return m_open; }
  const char* Problem() const override {
    return m_b.busy ? "is busy" : m_b.serial ? "cannot be opened" : "is no serial port";
  }
  bool Busy() const override { return m_b.busy; }
  void DiscardInput() override { m_pending.clear(); }
  int Send(const uint8_t* bytes, int length) override {
    std::string request(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    if (request == "\x01OI\r") ++*m_asks;
    if (m_b.baud != m_rate || m_b.dropFirst-- > 0) return length;
    if (request == "\x01OI\r") m_pending = "\x01V1.2\r";
    if (request == "\x01NM\r" && m_b.dropName-- <= 0) m_pending = "\x01" + m_b.name + "\r";
    return length;
  }
  int Receive(uint8_t* buffer, int length, int) override {
    int n = static_cast<int>(std::min<size_t>(m_pending.size(), static_cast<size_t>(length)));
    std::copy(m_pending.begin(), m_pending.begin() + n, buffer);
    m_pending.clear();
    return n;
  }
  std::string Where() const override { return m_port; }
  bool SetBaud(int baud) override { return m_rate = baud, true; }

 private:
  std::string m_port;
  Behaviour m_b;
  std::shared_ptr<Gate> m_gate;
  std::shared_ptr<std::atomic<int>> m_asks;
  bool m_open = false;
  int m_rate = 0;
  std::string m_pending;
};

struct Bench {
  std::map<std::string, Behaviour> ports;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::map<std::string, std::shared_ptr<std::atomic<int>>> asks;
  ~Bench() { gate->Release(); }
  std::vector<ProbeOutcome> Probe(const std::vector<ProbeSetup>& setups, int deadlineMs) {
    for (const auto& s : setups) asks[s.port] = std::make_shared<std::atomic<int>>(0);
    auto behaviours = ports;
    auto m_gate = gate;
    auto m_asks = asks;
    return sensilink::ProbePorts(
        setups,
        [behaviours, m_gate, m_asks](const std::string& port) {
          return std::make_unique<FakePort>(port, behaviours.at(port), m_gate, m_asks.at(port));
        },
        deadlineMs);
  }
};

const std::vector<int> kAuto = {115200, 57600, 38400, 19200, 9600};

// A deadline no probe of these scripted ports comes near, however loaded the machine:
// ProbePorts returns as soon as every probe has ended.
constexpr int kAmpleDeadlineMs = 20000;

// One port probed at a fixed rate, with a 40 ms timeout.
ProbeOutcome ProbeOne(Bench& bench, const Behaviour& b) {
  bench.ports = {{"COM1", b}};
  return std::move(bench.Probe({{"COM1", {115200}, 40, {}}}, kAmpleDeadlineMs)[0]);
}

TEST(SensilinkPortDiscovery, AnAnsweringPortIsAControllerWithItsName) {
  Bench bench;
  ProbeOutcome out = ProbeOne(bench, {});
  EXPECT_NE(out.transport, nullptr);
  EXPECT_EQ(out.name, "PANEL");
  EXPECT_EQ(bench.asks["COM1"]->load(), 1);
}

TEST(SensilinkPortDiscovery, ASilentPortIsAskedTwiceAndIsNoController) {
  Bench bench;
  Behaviour silent;
  silent.baud = 0;
  ProbeOutcome out = ProbeOne(bench, silent);
  EXPECT_EQ(out.transport, nullptr);
  EXPECT_EQ(bench.asks["COM1"]->load(), 2);
  EXPECT_NE(out.notes.back().find("no controller"), std::string::npos) << out.notes.back();
}

TEST(SensilinkPortDiscovery, TheSecondIdentityAttemptReachesAControllerThatWakesSlowly) {
  Bench bench;
  Behaviour slow;
  slow.dropFirst = 1;
  slow.name = "SLOWPANEL";
  ProbeOutcome out = ProbeOne(bench, slow);
  EXPECT_NE(out.transport, nullptr);
  EXPECT_EQ(out.name, "SLOWPANEL");
  EXPECT_EQ(bench.asks["COM1"]->load(), 2);
}

// A controller that answered its identity keeps its own name when the first name reply is
// missed; one that never names itself is called after its port.
TEST(SensilinkPortDiscovery, AMissedNameReplyIsAskedForOnceMore) {
  for (int missed : {1, 2}) {
    Bench bench;
    Behaviour b;
    b.dropName = missed;
    ProbeOutcome out = ProbeOne(bench, b);
    EXPECT_NE(out.transport, nullptr) << missed;
    EXPECT_EQ(out.name, missed == 1 ? "PANEL" : "COM1") << missed;
  }
}

TEST(SensilinkPortDiscovery, NamesThatAreNoNamesGiveThePortsName) {
  for (const char* name : {"0", "  "}) {
    Bench bench;
    Behaviour b;
    b.name = name;
    ProbeOutcome out = ProbeOne(bench, b);
    EXPECT_NE(out.transport, nullptr) << name;
    EXPECT_EQ(out.name, "COM1") << "the name reply '" << name << "' is no name";
  }
}

TEST(SensilinkPortDiscovery, NothingIsWrittenToWhatIsNoSerialPort) {
  Bench bench;
  Behaviour file;
  file.serial = false;
  ProbeOutcome out = ProbeOne(bench, file);
  EXPECT_EQ(out.transport, nullptr);
  EXPECT_EQ(out.notes.front(), "is no serial port");
  EXPECT_EQ(bench.asks["COM1"]->load(), 0);
}

// A busy port says so (its prober retries it later); a port that is no port is not busy.
TEST(SensilinkPortDiscovery, ABusyPortIsNoControllerAndSaysSo) {
  Bench bench;
  Behaviour held;
  held.busy = true;
  ProbeOutcome out = ProbeOne(bench, held);
  EXPECT_EQ(out.transport, nullptr);
  EXPECT_TRUE(out.busy);
  EXPECT_EQ(bench.asks["COM1"]->load(), 0);
  Behaviour file;
  file.serial = false;
  EXPECT_FALSE(ProbeOne(bench, file).busy);
  EXPECT_FALSE(ProbeOne(bench, {}).busy);
}

TEST(SensilinkPortDiscovery, AnOpenThatNeverReturnsIsSkippedAtTheDeadline) {
  Bench bench;
  Behaviour hangs;
  hangs.blockOpen = true;
  bench.ports = {{"COM5", hangs}, {"COM6", {}}};
  // The deadline is the case itself: only the hanging port waits for it.
  std::vector<ProbeOutcome> out = bench.Probe({{"COM5", {115200}, 40, {}}, {"COM6", {115200}, 40, {}}}, 1000);
  EXPECT_EQ(out[0].transport, nullptr);
  EXPECT_NE(out[0].notes.back().find("deadline"), std::string::npos);
  EXPECT_NE(out[1].transport, nullptr) << "the port beside it is found all the same";
}

TEST(SensilinkPortDiscovery, PortsProbedTogetherComeBackInListOrder) {
  Bench bench;
  Behaviour silent;
  silent.baud = 0;
  bench.ports = {{"COM1", silent}, {"COM2", {}}, {"COM3", silent}, {"COM4", {}}};
  std::vector<ProbeSetup> setups;
  for (const char* p : {"COM4", "COM1", "COM3", "COM2"}) setups.push_back({p, {115200}, 40, {}});
  std::vector<ProbeOutcome> out = bench.Probe(setups, kAmpleDeadlineMs);
  ASSERT_EQ(out.size(), setups.size());
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].port, setups[i].port);
    EXPECT_EQ(out[i].transport != nullptr, setups[i].port == "COM4" || setups[i].port == "COM2") << out[i].port;
  }
}

// Another program found the rate while this one waited for the port: asked once.
TEST(SensilinkPortDiscovery, ARateRememberedMeanwhileIsTriedFirst) {
  Bench bench;
  Behaviour b;
  b.baud = 9600;
  bench.ports = {{"COM5", b}};
  ProbeSetup setup{"COM5", kAuto, 20, [] { return 9600; }};
  std::vector<ProbeOutcome> out = bench.Probe({setup}, kAmpleDeadlineMs);
  EXPECT_EQ(out[0].baud, 9600);
  EXPECT_EQ(bench.asks["COM5"]->load(), 1);
}

TEST(SensilinkPortDiscovery, AutomaticRateTriesFastestFirstUntilTheIdentityAnswers) {
  struct Case {
    int answersAt;
    std::vector<int> bauds;
    int foundAt;
    int asks;  // identity requests sent
  } cases[] = {
      {9600, kAuto, 9600, 9},                                // four silent rates with two attempts each, then one
      {9600, {9600, 115200, 57600, 38400, 19200}, 9600, 1},  // the remembered rate first: one probe
      {19200, {9600, 115200, 57600, 38400, 19200}, 19200, 9},
      {9600, {115200}, 0, 2},  // a fixed rate that is not the controller's
      {115200, kAuto, 115200, 1},
  };
  for (const Case& c : cases) {
    Bench bench;
    Behaviour b;
    b.baud = c.answersAt;
    bench.ports = {{"COM5", b}};
    std::vector<ProbeOutcome> out = bench.Probe({{"COM5", c.bauds, 20, {}}}, kAmpleDeadlineMs);
    SCOPED_TRACE(c.answersAt);
    EXPECT_EQ(out[0].baud, c.foundAt);
    EXPECT_EQ(out[0].transport != nullptr, c.foundAt != 0);
    EXPECT_EQ(bench.asks["COM5"]->load(), c.asks);
  }
}

TEST(SensilinkPortDiscovery, PlausibleNames) {
  for (const char* good : {"SERPANEL-1", "ab", "A B", "x-19-characters-abc"})
    EXPECT_TRUE(sensilink::IsPlausibleName(good)) << good;
  for (const char* bad : {"", "0", "A", "  ", "tab\there", "\x7F\x7F", "twenty-characters-ab"})
    EXPECT_FALSE(sensilink::IsPlausibleName(bad)) << bad;
}

}  // namespace
