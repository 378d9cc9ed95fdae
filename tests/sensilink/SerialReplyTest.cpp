// The native serial transport against a controller that is being touched: its 5-byte
// touch reports come before, between and inside its replies, and some of their bytes
// are a CR or a SOH. Replies are read whole all the same. And a line that goes away ends
// a typed call at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "TestEnvironment.h"
#include "protocol/TouchReport.h"
#include "sensilink.h"

namespace {

std::string Report(int x, int y) { return protocol::EncodeTouchReportBytes({true, false, x, y}); }

// Far end of a pseudo-terminal: answers each request with the bytes the test gave for it.
class TouchedFarEnd {
 public:
  TouchedFarEnd(int master, std::string (*answer)(const std::string& request))
      : m_master(master), m_answer(answer), m_thread([this] { Run(); }) {}
  ~TouchedFarEnd() {
    m_stop = true;
    m_thread.join();
  }

 private:
  void Run() {
    std::string pending;
    while (!m_stop) {
      pollfd p{m_master, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      char chunk[256];
      ssize_t n = read(m_master, chunk, sizeof chunk);
      if (n <= 0) continue;
      pending.append(chunk, static_cast<size_t>(n));
      size_t cr;
      while ((cr = pending.find('\r')) != std::string::npos) {
        WriteAll(m_answer(pending.substr(0, cr + 1)));
        pending.erase(0, cr + 1);
      }
    }
  }
  void WriteAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size() && !m_stop) {
      ssize_t n = write(m_master, bytes.data() + done, bytes.size() - done);
      if (n > 0)
        done += static_cast<size_t>(n);
      else
        usleep(100);
    }
  }

  int m_master;
  std::string (*m_answer)(const std::string&);
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// Reports at x = 13 and y = 13 carry CR bytes, x = 1 a SOH byte.
std::string AnswerWhileTouched(const std::string& request) {
  const std::string cr = Report(13, 13), soh = Report(1, 13);
  if (request == "\x01OI\r") return cr + "\x01V1.2\r" + cr;
  if (request == "\x01NM\r") return "\x01TOUCH" + soh + "ED\r";
  // clang-format off
  if (request == "\x01GP3E\r") return cr + "\x01" "02" + cr + "58\r";
  if (request == "\x01GP37\r") return soh + "\x01" + cr + "0003" + soh + "\r" + cr;
  // clang-format on
  return cr;
}

struct Pty {
  int master = -1, keep = -1;
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = ptsname(master);
    keep = open(slave.c_str(), O_RDWR | O_NOCTTY);  // keeps the pty alive between opens
  }
  ~Pty() {
    if (keep >= 0) close(keep);
    if (master >= 0) close(master);
  }
};

TEST(SensilinkTouchReports, RepliesAreReadWholePastTheReportsAroundAndInsideThem) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  TouchedFarEnd far(pty.master, AnswerWhileTouched);
  sensilink_test::Configured env("[library]\nports = " + pty.slave + "\ntimeout = 2000\nbaud = 115200\n");
  ASSERT_EQ(GetTouchPanels(), 1);
  char name[20] = {};
  GetControllerName(0, name, 20);
  EXPECT_STREQ(name, "TOUCHED");
  SL_HANDLE h = OpenController(0);
  // clang-format off
  EXPECT_EQ(sensilink_test::Exchange(h, "\x01GP3E\r"), "\x01" "0258\r");
  // clang-format on
  EXPECT_EQ(GetScreenNumber(h), 3);
}

std::string AnswerWords(const std::string& request) {
  if (request == "\x01OI\r") return "\x01V1.2\r";
  if (request == "\x01NM\r") return "\x01GOING\r";
  return "\x01"
         "0001\r";
}

TEST(SensilinkExchanges, ALineThatIsGoneEndsATypedCallAfterOneAttempt) {
  sensilink_test::Configured* env = nullptr;
  SL_HANDLE h = SL_INVALID_HANDLE;
  {
    Pty pty;
    ASSERT_FALSE(pty.slave.empty());
    TouchedFarEnd far(pty.master, AnswerWords);
    env = new sensilink_test::Configured("[library]\nports = " + pty.slave +
                                         "\ntimeout = 2000\nbaud = 115200\ntrace = trace.txt\n");
    ASSERT_EQ(GetTouchPanels(), 1);
    h = OpenController(0);
    EXPECT_EQ(GetReportMode(h), 1);
  }  // both ends of the pty closed: the line is gone
  const size_t before = sensilink_test::ReadText(env->dir + "trace.txt").size();
  EXPECT_EQ(GetReportMode(h), -1);
  const std::string after = sensilink_test::ReadText(env->dir + "trace.txt").substr(before);
  size_t gone = 0;
  for (size_t at = after.find("line gone"); at != std::string::npos; at = after.find("line gone", at + 1)) ++gone;
  EXPECT_EQ(gone, 1u) << after;
  delete env;
}

}  // namespace
