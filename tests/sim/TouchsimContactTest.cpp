// touchsim's contacts over a real pseudo-terminal: the timed commands' reports and
// answers, reports and replies sharing the line, and 'P''L' across a touchsim restart.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "../sensilink/TestEnvironment.h"
#include "TouchsimProcess.h"
#include "protocol/TouchReport.h"
#include "sensilink.h"

namespace {

// The other side of a controller's pty, raw, as a program holding the port.
class Line {
 public:
  explicit Line(const std::string& pty) : m_fd(open(pty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    struct termios t;
    if (m_fd >= 0 && tcgetattr(m_fd, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(m_fd, TCSANOW, &t);
    }
  }
  ~Line() {
    if (m_fd >= 0) close(m_fd);
  }
  bool IsOpen() const { return m_fd >= 0; }
  void Send(const std::string& bytes) { ASSERT_EQ(write(m_fd, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }
  // Splits what arrives into reports (as text) and reply bytes until `until` says enough
  // or the line has been quiet for quietMs.
  template <typename Enough>
  void Read(int quietMs, Enough until) {
    while (!until()) {
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, quietMs) <= 0) return;
      unsigned char chunk[256];
      ssize_t n = read(m_fd, chunk, sizeof chunk);
      if (n <= 0) return;
      for (ssize_t i = 0; i < n; ++i) Take(chunk[i]);
    }
  }
  void ReadUntilQuiet(int quietMs) {
    Read(quietMs, [] { return false; });
  }

  std::string reports;  // "down X Y; up X Y; right-down X Y; ..."
  std::string reply;    // the reply bytes, reports taken out
  std::string order;    // 'R' for a report, 'b' for a reply byte, as they came

 private:
  void Take(unsigned char byte) {
    const auto r = m_splitter.Take(byte);
    if (r.kind == protocol::LineSplitter::Kind::ReplyByte) {
      reply += static_cast<char>(r.byte);
      order += 'b';
    }
    if (r.kind != protocol::LineSplitter::Kind::Report) return;
    reports += std::string(r.report.rightButton ? "right-" : "") + (r.report.touching ? "down " : "up ") +
               std::to_string(r.report.x) + " " + std::to_string(r.report.y) + "; ";
    order += 'R';
  }
  int m_fd;
  protocol::LineSplitter m_splitter;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class TouchsimContact : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = sensilink_test::MakeScratchDirectory();
    sim = std::make_unique<TouchsimProcess>(dir + "state", std::vector<std::string>{"TOUCH-0", "TOUCH-1"});
    ASSERT_EQ(sim->ports.size(), 2u);
  }
  std::string dir;
  std::unique_ptr<TouchsimProcess> sim;
};

// A timed command answers when its contact has lifted, and echo after it waits for
// that: a script needs no sleeps. Every report is on the line by then.
TEST_F(TouchsimContact, TimedCommandsAnswerWhenLiftedAndEchoWaitsForThem) {
  Line line(sim->ports[0].pty);
  ASSERT_TRUE(line.IsOpen());
  EXPECT_EQ(sim->Ask("stroke 0 0 1000 100 500 50"), "contact 0 up");
  EXPECT_EQ(sim->Ask("tap 0 7 8"), "contact 0 up");
  EXPECT_EQ(sim->Ask("echo marked"), "marked");
  line.ReadUntilQuiet(200);
  EXPECT_EQ(line.reports,
            "down 0 1000; down 20 900; down 40 800; down 60 700; down 80 600; down 100 500; up 100 500; "
            "down 7 8; down 7 8; down 7 8; down 7 8; down 7 8; down 7 8; up 7 8; ");
  EXPECT_EQ(line.reply, "");
}

// Timed contacts on two controllers run side by side; the command stream waits, in
// order, at the first command for a controller whose timed contact still runs.
TEST_F(TouchsimContact, TimedContactsRunSideBySideAndTheCommandsAfterThemWait) {
  Line line0(sim->ports[0].pty), line1(sim->ports[1].pty);
  EXPECT_EQ(sim->Ask("set 1 56 1"), "word 1 56 1");
  EXPECT_EQ(sim->Ask("set 1 53 60"), "word 1 53 60");
  sim->Send("hold 1 2000 2000 700\nhold 0 500 500 300\nget 1 56\nget 0 51\necho both\n");
  EXPECT_EQ(sim->ReadLine(5000), "contact 0 up");
  EXPECT_EQ(sim->ReadLine(5000), "contact 1 up");
  EXPECT_EQ(sim->ReadLine(5000), "word 1 56 1");
  EXPECT_EQ(sim->ReadLine(5000), "word 0 51 0");
  EXPECT_EQ(sim->ReadLine(5000), "both");
  line0.ReadUntilQuiet(100);
  line1.ReadUntilQuiet(100);
  EXPECT_EQ(Count(line0.reports, "down 500 500; "), 31);
  EXPECT_EQ(line1.reports, "right-down 2000 2000; right-up 2000 2000; ") << "held past the count: a right click";
}

TEST_F(TouchsimContact, ContactCommandsAnswerAndRefuseWhatCannotBe) {
  Line line(sim->ports[0].pty);
  EXPECT_EQ(sim->Ask("touch 0 4095 0"), "contact 0 down 4095 0");
  EXPECT_EQ(sim->Ask("touch 0 1 1"), "error: contact 0 is down already");
  EXPECT_EQ(sim->Ask("tap 0 1 1"), "error: contact 0 is down already");
  EXPECT_EQ(sim->Ask("move 0 2000 10"), "contact 0 at 2000 10");
  EXPECT_EQ(sim->Ask("lift 0"), "contact 0 up");
  EXPECT_EQ(sim->Ask("lift 0"), "error: contact 0 is not down");
  EXPECT_EQ(sim->Ask("move 0 1 1"), "error: contact 0 is not down");
  for (const char* bad : {"touch 0 4096 0", "touch 0 -1 0", "touch 0 1", "tap 0 1 1 1", "hold 0 1 1", "hold 0 1 1 -5",
                          "stroke 0 1 1 2 2", "touch 2 1 1", "lift"})
    EXPECT_EQ(sim->Ask(bad), std::string("error: ") + bad);
  line.Read(500, [&] { return Count(line.reports, "up ") == 1; });
  EXPECT_EQ(line.reports.rfind("down 4095 0; ", 0), 0u) << line.reports;
  EXPECT_NE(line.reports.find("up 2000 10; "), std::string::npos) << line.reports;
}

// Reports go out while a reply waits (a delayed controller) and, with split-replies,
// inside a reply's bytes; the reply read through the line splitter stays whole.
TEST_F(TouchsimContact, ReportsFallBetweenARequestAndItsReplyAndInsideIt) {
  Line line(sim->ports[0].pty);
  EXPECT_EQ(sim->Ask("touch 0 300 400"), "contact 0 down 300 400");
  EXPECT_EQ(sim->Ask("fault 0 delay=40"), "faults 0 delay=40");
  // clang-format off
  const std::string kReply = "\x01" "0258\r";
  // clang-format on
  line.Send("\x01GP3E\r");
  line.Read(1000, [&] { return line.reply == kReply; });
  EXPECT_EQ(line.reply, kReply);
  EXPECT_EQ(line.order.rfind("RRR", 0), 0u) << line.order << ": reports during the delay";
  EXPECT_EQ(sim->Ask("fault 0 none split-replies"), "faults 0 split-replies");
  line.reply.clear();
  line.order.clear();
  line.Send("\x01GP3E\r");
  line.Read(1000, [&] { return line.reply == kReply; });
  EXPECT_EQ(line.reply, kReply);
  const size_t first = line.order.find('b');
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(line.order.substr(first, 2), "bR") << line.order << ": a report inside the reply";
  EXPECT_EQ(sim->Ask("lift 0"), "contact 0 up");
}

// 'P''L' makes the automatic right click permanent: it survives touchsim ending and
// starting again, while a word that was never made permanent does not.
TEST(TouchsimPermanent, PlKeepsTheRightClickAcrossARestart) {
  const std::string dir = sensilink_test::MakeScratchDirectory();
  {
    TouchsimProcess sim(dir + "state", {"PL-PANEL"});
    ASSERT_EQ(sim.ports.size(), 1u);
    sensilink_test::Configured env("ports = " + sim.ports[0].pty + "\ntimeout = 100\n");
    ASSERT_EQ(GetTouchPanels(), 1);
    SL_HANDLE h = OpenController(0);
    // clang-format off
    EXPECT_EQ(sensilink_test::Exchange(h, "\x01SP380001\r", 3), "\x01" "0\r");
    EXPECT_EQ(sensilink_test::Exchange(h, "\x01SP3E0100\r", 3), "\x01" "0\r");
    EXPECT_EQ(sensilink_test::Exchange(h, "\x01PL\r", 3), "\x01" "0\r");
    // clang-format on
  }
  TouchsimProcess restarted(dir + "state", {"PL-PANEL"});
  EXPECT_EQ(restarted.Ask("get 0 56"), "word 0 56 1");
  EXPECT_EQ(restarted.Ask("get 0 62"), "word 0 62 600");
}

}  // namespace
