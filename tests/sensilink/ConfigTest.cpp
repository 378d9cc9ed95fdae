// The configuration file's parser: what each key does and what it refuses.
#include <gtest/gtest.h>

#include "Config.h"

using sensilink::Config;
using sensilink::ParseConfig;
using sensilink::PortMode;

namespace {

TEST(SensilinkConfigParser, LibrarySection) {
  Config c = ParseConfig(
      "; comment\n[Library]\n  ports = COM3, COM7;/dev/pts/4  \ntimeout = 120\r\n"
      "trace = logs/trace.txt\nstore = /abs/store.txt\n",
      "/cfg/");
  EXPECT_EQ(c.portMode, PortMode::List);
  EXPECT_EQ(c.ports, (std::vector<std::string>{"COM3", "COM7", "/dev/pts/4"}));
  EXPECT_EQ(c.receiveTimeoutMs, 120);
  EXPECT_EQ(c.traceFile, "/cfg/logs/trace.txt");  // relative to the file's directory
  EXPECT_EQ(c.storeFile, "/abs/store.txt");

  struct {
    const char* text;
    PortMode mode;
    int timeout;
  } cases[] = {
      {"", PortMode::Auto, 50},
      {"[library]\nports = none\n", PortMode::None, 50},
      {"[library]\nports = AUTO\ntimeout = 0\n", PortMode::Auto, 0},
      {"[library]\ntimeout = 5001\n", PortMode::Auto, 50},
      {"[library]\ntimeout = -1\n", PortMode::Auto, 50},
      {"[library]\ntimeout = 12ms\n", PortMode::Auto, 50},
      {"[other]\nports = none\ntimeout = 9\n", PortMode::Auto, 50},  // keys of other sections
      {"ports = none\n", PortMode::Auto, 50},                          // or of none
  };
  for (const auto& k : cases) {
    Config d = ParseConfig(k.text, "/cfg/");
    EXPECT_EQ(d.portMode, k.mode) << k.text;
    EXPECT_EQ(d.receiveTimeoutMs, k.timeout) << k.text;
    EXPECT_TRUE(d.simulated.empty());
  }
}

TEST(SensilinkConfigParser, SimulatedControllers) {
  Config c = ParseConfig(
      "[sim SER-1]\nkind = serial\nidentity = V9.9\nwords = 51=1, 62:0x3E8 55=-1 100=5 70=70000\n"
      "state = blocks/ser.block\nfaults = delay=30 drop=2\n"
      "[sim]\nkind = HID\nfilter = no\nfaults = silent bogus\n"
      "[sim:Named Panel]\nkind = gadget\n",
      "/cfg/");
  ASSERT_EQ(c.simulated.size(), 3u);
  const auto& a = c.simulated[0];
  EXPECT_EQ(a.controller.name, "SER-1");
  EXPECT_EQ(a.controller.kind, touchsim::Kind::Serial);
  EXPECT_EQ(a.controller.identity, "V9.9");
  EXPECT_EQ(a.controller.words, (std::map<int, uint16_t>{{51, 1}, {62, 1000}, {55, 0xFFFF}}));
  EXPECT_EQ(a.controller.stateFile, "/cfg/blocks/ser.block");
  EXPECT_EQ(a.faults.delayMs, 30);
  EXPECT_EQ(a.faults.dropNext, 2);
  const auto& b = c.simulated[1];
  EXPECT_EQ(b.controller.name, "SIMPANEL-B");
  EXPECT_EQ(b.controller.kind, touchsim::Kind::Hid);
  EXPECT_FALSE(b.filterDriver);
  EXPECT_TRUE(b.faults.silent);  // the known word counts, the unknown one is ignored
  EXPECT_EQ(c.simulated[2].controller.name, "Named Panel");
  EXPECT_EQ(c.simulated[2].controller.kind, touchsim::Kind::Serial);  // unknown kind: default
}

}  // namespace
