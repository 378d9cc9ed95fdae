// The library's serial transport against controllers that touchsim serves on
// pseudo-terminals: discovery by the identity reply, the name command, parameter
// words, faults and a port that disappears.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "../sensilink/TestEnvironment.h"
#include "TouchsimProcess.h"
#include "sensilink.h"

using sensilink_test::Configured;

namespace {

using sensilink_test::Exchange;

std::string Name(int index) {
  char buffer[20] = {};
  GetControllerName(index, buffer, 20);
  return buffer;
}

class TouchsimSerial : public ::testing::Test {
 protected:
  void SetUp() override {
    stateDir = sensilink_test::MakeScratchDirectory() + "state";
    sim = std::make_unique<TouchsimProcess>(stateDir, std::vector<std::string>{"SERPANEL-A", "SERPANEL-B:serial:V2.0"});
    ASSERT_EQ(sim->ports.size(), 2u);
  }
  void Configure(const std::string& ports, int timeoutMs = 50) {
    env =
        std::make_unique<Configured>("[library]\nports = " + ports + "\ntimeout = " + std::to_string(timeoutMs) + "\n");
  }
  std::string stateDir;
  std::unique_ptr<TouchsimProcess> sim;
  std::unique_ptr<Configured> env;
};

TEST_F(TouchsimSerial, PortsAnsweringTheIdentityCommandAreControllers) {
  // /dev/null is no terminal, the missing path does not open: neither is a controller.
  Configure(sim->ports[1].pty + ", /dev/null, /dev/nonexistent-tty, " + sim->ports[0].pty);
  ASSERT_EQ(GetTouchPanels(), 2);
  EXPECT_EQ(GetHIDTouchPanels(), 0);
  EXPECT_EQ(Name(0), "SERPANEL-B");
  EXPECT_EQ(Name(1), "SERPANEL-A");
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(Exchange(h, "\x01OI\r", 100), "\x01V2.0\r");
}

TEST_F(TouchsimSerial, WordsTravelBothWaysAndPermanentReachesTheStateFile) {
  Configure(sim->ports[0].pty);
  ASSERT_EQ(GetTouchPanels(), 1);
  SL_HANDLE h = OpenController(0);
  // clang-format off
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "\x01" "0258\r");
  EXPECT_EQ(Exchange(h, "\x01SP46FFF6\r"), "\x01" "0\r");
  // clang-format on
  EXPECT_EQ(sim->Ask("get 0 70"), "word 0 70 65526");
  EXPECT_EQ(SetReportMode(h, 1), 1);
  EXPECT_EQ(GetReportMode(h), 1);
  EXPECT_EQ(PermanentParameter(h), 1);
  std::string block = sensilink_test::ReadText(stateDir + "/SERPANEL-A.block");
  EXPECT_NE(block.find("FFF6"), std::string::npos) << block;
  sim->Ask("dump 0");
  std::string permanent = sim->ReadLine(2000);
  std::istringstream words(permanent);
  std::string tag, index;
  words >> tag >> index;
  std::vector<long> values;
  for (long v; words >> v;) values.push_back(v);
  ASSERT_EQ(values.size(), 100u);
  EXPECT_EQ(values[70], 65526);
  EXPECT_EQ(values[51], 1);
}

TEST_F(TouchsimSerial, ClosingAndReopeningThePortKeepsTheControllerServing) {
  Configure(sim->ports[0].pty);
  for (int round = 0; round < 3; ++round) {
    SL_HANDLE h = OpenController(0);
    ASSERT_NE(h, SL_INVALID_HANDLE);
    // clang-format off
    EXPECT_EQ(Exchange(h, "\x01GP35\r"), "\x01" "0078\r") << round;
    // clang-format on
    EXPECT_EQ(CloseController(h), 1);
  }
  EXPECT_EQ(ScanAllDevice(), 1);  // a rescan reopens and finds it again
}

TEST_F(TouchsimSerial, InjectedFaultsFailTheExchangeWithinTheTimeout) {
  Configure(sim->ports[0].pty, 30);
  SL_HANDLE h = OpenController(0);
  struct {
    const char* fault;
    const char* reply;
    // clang-format off
  } cases[] = {{"silent", ""}, {"wrong-first", "\x02" "0258\r"}, {"misplaced-cr", "\x01" "025\r"},
               {"bad-digits", "\x01" "0G5G\r"}, {"delay=200", ""}};
  // clang-format on
  for (const auto& c : cases) {
    // A line that stopped answering in step counts as gone until a scan finds it again.
    sim->Ask("fault 0 none");
    ASSERT_EQ(ScanAllDevice(), 1) << c.fault;
    h = OpenController(0);
    sim->Ask(std::string("fault 0 ") + c.fault);
    EXPECT_EQ(Exchange(h, "\x01GP3E\r"), c.reply) << c.fault;
    EXPECT_EQ(GetReportMode(h), -1) << c.fault;
  }
  sim->Ask("fault 0 none");
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // let the delayed replies land
  ASSERT_EQ(ScanAllDevice(), 1);
  h = OpenController(0);
  // clang-format off
  EXPECT_EQ(Exchange(h, "\x01GP3E\r"), "\x01" "0258\r");  // stale replies are not taken
  // clang-format on
  sim->Ask("fault 0 drop=1");
  EXPECT_EQ(GetReportMode(h), 0);  // the library's second attempt gets through
}

// One request in ten is answered 150 ms late (the receive timeout is 50 ms), and the
// controller answers in order: without the resync each late reply would be taken by the
// next request, for good. Distinct words are read, one exchange each (a program that
// takes the first answer): no read ever brings another word's value.
TEST_F(TouchsimSerial, ALateReplyNeverReachesAnotherRequest) {
  for (int i = 0; i < 8; ++i) sim->Ask("set 0 " + std::to_string(80 + i) + " " + std::to_string(1000 + i));
  Configure(sim->ports[0].pty, 50);
  ASSERT_EQ(GetTouchPanels(), 1);
  EXPECT_EQ(sim->Ask("fault 0 late=10:150"), "faults 0 late=10:150");
  int right = 0, wrong = 0, failed = 0;
  for (int n = 0; n < 80; ++n) {
    const int word = 80 + n % 8;
    char request[8];
    std::snprintf(request, sizeof request, "\x01GP%02X\r", word);
    SL_HANDLE h = OpenController(0);  // anew, as every operation opens it
    const std::string reply = Exchange(h, request);
    if (reply.size() != 6) {
      ++failed;
      continue;
    }
    const int value = static_cast<int>(std::strtol(reply.substr(1, 4).c_str(), nullptr, 16));
    ++(value == 1000 + n % 8 ? right : wrong);
    EXPECT_EQ(value, 1000 + n % 8) << "read " << n << " of word " << word;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(right, 60) << failed << " failed";  // the late ones, and a few more on a loaded machine
}

TEST_F(TouchsimSerial, APortThatDisappearsYieldsFailureValues) {
  Configure(sim->ports[0].pty);
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(GetRightClickCount(h), 120);
  EXPECT_EQ(sim->Ask("unplug 0"), "unplugged 0");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Exchange(h, "\x01GP35\r"), "");
  EXPECT_EQ(GetRightClickCount(h), -1);
  EXPECT_EQ(SetReportMode(h, 1), 0);
  EXPECT_EQ(PermanentParameter(h), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(ScanAllDevice(), 0);
  EXPECT_EQ(OpenController(0), SL_INVALID_HANDLE);
  // Plugged in again (touchsim may give it another pty).
  std::string line = sim->Ask("plug 0");
  std::istringstream words(line);
  std::string tag, index, kind, name, pty;
  words >> tag >> index >> kind >> name >> pty;
  Configure(pty);
  EXPECT_EQ(GetTouchPanels(), 1);
  EXPECT_EQ(GetRightClickCount(OpenController(0)), 120);
}

TEST_F(TouchsimSerial, ARestartOfTouchsimKeepsThePermanentBlock) {
  Configure(sim->ports[0].pty);
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(SetRightClickCount(h, 200), 1);
  EXPECT_EQ(PermanentParameter(h), 1);
  EXPECT_EQ(SetRightClickCount(h, 90), 1);  // RAM only
  sim.reset();
  sim = std::make_unique<TouchsimProcess>(stateDir, std::vector<std::string>{"SERPANEL-A"});
  ASSERT_EQ(sim->ports.size(), 1u);
  Configure(sim->ports[0].pty);
  EXPECT_EQ(GetRightClickCount(OpenController(0)), 200);
}

TEST(TouchsimLinks, FollowThePtyAcrossUnplugAndPlug) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  TouchsimProcess sim(dir + "state", {"L0", "L1"}, {"--links", dir + "links"});
  ASSERT_EQ(sim.ports.size(), 2u);
  EXPECT_EQ(sim.ports[1].kind, "serial");
  auto target = [&](int i) {
    char buf[256] = {};
    ssize_t n = readlink((dir + "links/controller" + std::to_string(i)).c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  };
  EXPECT_EQ(target(0), sim.ports[0].pty);
  EXPECT_EQ(target(1), sim.ports[1].pty);
  EXPECT_EQ(sim.Ask("unplug 1"), "unplugged 1");
  EXPECT_EQ(target(1), "") << "an unplugged controller's link must not name a pty another program may get";
  std::string line = sim.Ask("plug 1");
  EXPECT_EQ(line.rfind("controller 1 serial L1 /dev/", 0), 0u) << line;
  EXPECT_EQ(target(1), line.substr(line.rfind(' ') + 1));
  // The link is what a COM port points at: the library reaches the controller through it.
  Configured env("[library]\nports = " + dir + "links/controller1\n");
  ASSERT_EQ(GetTouchPanels(), 1);
  EXPECT_EQ(Name(0), "L1");
  EXPECT_EQ(sim.Ask("bogus"), "error: bogus");
  EXPECT_EQ(sim.Ask("fault 7 silent"), "error: fault 7 silent");
  EXPECT_EQ(sim.Ask("set 0 100 1"), "error: set 0 100 1");
  EXPECT_EQ(sim.Ask("set 0 62 0x100"), "word 0 62 256");
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// touchsim's controller at 9600 baud answers only while the line is set to 9600: the
// automatic rate finds it, the store remembers the rate, and the next start asks at
// that rate first (one identity request instead of nine).
TEST(TouchsimBaud, TheAutomaticRateFindsAndRemembersTheControllersRate) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  TouchsimProcess sim(dir + "state", {"SLOW-9600"}, {"--baud", "9600"});
  ASSERT_EQ(sim.ports.size(), 1u);
  const std::string pty = sim.ports[0].pty;
  auto start = [&](const std::string& extra) {
    std::remove((dir + "trace.txt").c_str());
    sensilink_test::WriteText(dir + "sensilink.ini",
                              "[library]\nports = " + pty + "\nstore = store.txt\ntrace = trace.txt\n" + extra);
    sensilink_test::SetConfigVariable(dir + "sensilink.ini");
    InitialSensilink(0, -1);
    return sensilink_test::ReadText(dir + "trace.txt");
  };
  const std::string identityOut = pty + " out 4: 01 4F 49 0D";
  std::string trace = start("baud = 115200\n");
  EXPECT_EQ(GetTouchPanels(), 0) << trace;
  trace = start("");
  ASSERT_EQ(GetTouchPanels(), 1) << trace;
  EXPECT_EQ(Name(0), "SLOW-9600");
  EXPECT_EQ(Count(trace, identityOut), 9) << trace;
  EXPECT_NE(sensilink_test::ReadText(dir + "store.txt").find("PortBaud." + pty + "=9600"), std::string::npos);
  SL_HANDLE h = OpenController(0);
  EXPECT_EQ(GetRightClickCount(h), 120);
  trace = start("");
  ASSERT_EQ(GetTouchPanels(), 1);
  EXPECT_EQ(Count(trace, identityOut), 1) << trace;
  trace = start("baud = 19200\n[port " + pty + "]  ; this one differs\nbaud = 9600\n");
  EXPECT_EQ(GetTouchPanels(), 1) << trace;
}

// Only terminals are ports: a regular file named in the list is left as it was.
TEST(TouchsimBaud, AFileInThePortListIsNeitherOpenedForWritingNorChanged) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  sensilink_test::WriteText(dir + "victim.txt", "precious");
  Configured env("[library]\nports = " + dir + "victim.txt\ntrace = " + dir + "trace.txt\n");
  EXPECT_EQ(GetTouchPanels(), 0);
  EXPECT_EQ(sensilink_test::ReadText(dir + "victim.txt"), "precious");
  EXPECT_NE(sensilink_test::ReadText(dir + "trace.txt").find("victim.txt is no serial port"), std::string::npos);
}

TEST(TouchsimCommandLine, RefusesUnknownKindsAndRates) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  for (const char* args : {"PANEL:usb", "--baud 12345 SER", "--baud fast SER"}) {
    std::string command =
        std::string(TOUCHSIM_PATH) + " --state " + dir + "state " + args + " >" + dir + "out.txt 2>&1 </dev/null";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    EXPECT_NE(sensilink_test::ReadText(dir + "out.txt").find("touchsim: "), std::string::npos) << args;
  }
  EXPECT_NE(sensilink_test::ReadText(dir + "out.txt").find("no serial rate"), std::string::npos);
}

// "map" shows where a raw touch lands through the table in a controller's RAM.
TEST(TouchsimMap, RawPositionsThroughTheLinearizationTable) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  TouchsimProcess sim(dir + "state", {"M0"});
  EXPECT_EQ(sim.Ask("map 0 1234 3210"), "mapped 0 1234 3210") << "factory zeros: no table";
  // The neutral grid moved 100 units right: a raw position maps 100 units left.
  const int lines[] = {410, 1229, 2048, 2867, 3686};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int point = r * 5 + c;
      sim.Ask("set 0 " + std::to_string(2 * point) + " " + std::to_string(lines[c] + 100));
      sim.Ask("set 0 " + std::to_string(2 * point + 1) + " " + std::to_string(lines[r]));
    }
  EXPECT_EQ(sim.Ask("map 0 2148 2048"), "mapped 0 2048 2048");
  EXPECT_EQ(sim.Ask("map 0 1000 700"), "mapped 0 900 700");
  EXPECT_EQ(sim.Ask("map 0 4096 0"), "error: map 0 4096 0");
  EXPECT_EQ(sim.Ask("map 0 1"), "error: map 0 1");
}

// Natively an open port is locked: the same pty under a second name is found busy, so
// one controller is not listed twice and no two handles read each other's replies.
TEST(TouchsimBaud, APortOpenUnderAnotherNameIsBusy) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  TouchsimProcess sim(dir + "state", {"LOCKED"}, {"--links", dir + "links"});
  ASSERT_EQ(sim.ports.size(), 1u);
  Configured env("[library]\nports = " + sim.ports[0].pty + " " + dir + "links/controller0\ntrace = " + dir +
                 "trace.txt\n");
  EXPECT_EQ(GetTouchPanels(), 1);
  EXPECT_NE(sensilink_test::ReadText(dir + "trace.txt").find("is busy"), std::string::npos);
}

// "echo" answers after every answer of the commands before it: a script that sends a
// command and a mark knows the command's answer is complete when the mark comes back.
TEST(TouchsimCommands, EchoFollowsTheAnswersBeforeIt) {
  std::string dir = sensilink_test::MakeScratchDirectory();
  TouchsimProcess sim(dir + "state", {"E0"});
  EXPECT_EQ(sim.Ask("dump 0").rfind("ram 0 ", 0), 0u);
  EXPECT_EQ(sim.ReadLine(5000).rfind("permanent 0 ", 0), 0u);
  EXPECT_EQ(sim.Ask("echo  mark 7"), "mark 7");
  EXPECT_EQ(sim.Ask("echo"), "");
}

}  // namespace
