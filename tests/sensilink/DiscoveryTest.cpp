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
  bool serial = true;
  bool blockOpen = false;  // Open() waits until released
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
    return m_open = m_b.serial;
  }
  void Close() override { m_open = false; }
  bool IsOpen() const override { return m_open; }
  const char* Problem() const override { return m_b.serial ? "cannot be opened" : "is no serial port"; }
  void DiscardInput() override { m_pending.clear(); }
  int Send(const uint8_t* bytes, int length) override {
    std::string request(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    if (request == "\x01OI\r") ++*m_asks;
    if (m_b.baud != m_rate || m_b.dropFirst-- > 0) return length;
    if (request == "\x01OI\r") m_pending = "\x01V1.2\r";
    if (request == "\x01NM\r") m_pending = "\x01" + m_b.name + "\r";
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

TEST(SensilinkPortDiscovery, PortsProbedTogetherComeBackInListOrder) {
  Bench bench;
  Behaviour silent;
  silent.baud = 0;
  Behaviour slow;
  slow.dropFirst = 1;
  slow.name = "SLOWPANEL";
  Behaviour acknowledges;
  acknowledges.name = "0";
  Behaviour blank;
  blank.name = "  ";
  Behaviour file;
  file.serial = false;
  Behaviour hangs;
  hangs.blockOpen = true;
  bench.ports = {{"COM1", silent}, {"COM2", slow}, {"COM3", acknowledges}, {"COM4", file},
                 {"COM5", hangs},  {"COM6", {}},   {"COM7", blank}};
  std::vector<ProbeSetup> setups;
  for (const char* p : {"COM6", "COM5", "COM4", "COM3", "COM2", "COM1", "COM7"}) setups.push_back({p, {115200}, 40});
  std::vector<ProbeOutcome> out = bench.Probe(setups, 300);  // returns although COM5's open still waits
  ASSERT_EQ(out.size(), setups.size());
  auto found = [&](size_t i) { return out[i].transport != nullptr; };
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].port, setups[i].port);
  EXPECT_TRUE(found(0));
  EXPECT_EQ(out[0].name, "PANEL");
  EXPECT_FALSE(found(1));
  EXPECT_NE(out[1].notes.back().find("deadline"), std::string::npos);
  EXPECT_FALSE(found(2));
  EXPECT_EQ(out[2].notes.front(), "is no serial port");
  EXPECT_EQ(bench.asks["COM4"]->load(), 0) << "nothing is written to what is no serial port";
  EXPECT_TRUE(found(3));
  EXPECT_EQ(out[3].name, "COM3") << "the bare acknowledgement is no name";
  EXPECT_TRUE(found(4)) << "the second identity attempt reaches a controller that wakes slowly";
  EXPECT_EQ(out[4].name, "SLOWPANEL");
  EXPECT_EQ(bench.asks["COM2"]->load(), 2);
  EXPECT_FALSE(found(5));
  EXPECT_EQ(bench.asks["COM1"]->load(), 2);
  EXPECT_TRUE(found(6));
  EXPECT_EQ(out[6].name, "COM7");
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
    std::vector<ProbeOutcome> out = bench.Probe({{"COM5", c.bauds, 20}}, 5000);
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
