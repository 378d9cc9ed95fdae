// The native serial transport with line noise on the other side: a pseudo-terminal
// whose far end answers the probe and then sends arbitrary bytes without pause.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "TestEnvironment.h"
#include "sensilink.h"

namespace {

// The far end of the line: answers the identity and name requests, then sends noise
// without pause until it is stopped. Stopped and joined however the test ends, so a
// failed check never leaves it running.
class NoisyFarEnd {
 public:
  explicit NoisyFarEnd(int master) : m_master(master), m_thread([this] { Run(); }) {}
  ~NoisyFarEnd() {
    m_stop = true;
    m_thread.join();
  }

 private:
  void Run() {
    std::mt19937 rng(3);
    std::string pending;
    bool noisy = false;
    while (!m_stop) {
      // Waits for the requests (no deadline the library's receive timeout could
      // miss); once noisy, only takes what the library sends meanwhile.
      pollfd p{m_master, POLLIN, 0};
      if (poll(&p, 1, noisy ? 0 : 20) > 0) {
        char chunk[256];
        ssize_t n = read(m_master, chunk, sizeof chunk);
        if (n > 0 && !noisy) {
          pending.append(chunk, static_cast<size_t>(n));
          if (pending.find("\x01OI\r") != std::string::npos) {
            WriteAll("\x01V1.2\r");
            pending.clear();
          } else if (pending.find("\x01NM\r") != std::string::npos) {
            WriteAll("\x01NOISE\r");
            pending.clear();
            noisy = true;
          }
        }
      }
      if (noisy) {
        char junk[64];
        for (char& c : junk) c = (rng() % 5 == 0) ? '\r' : static_cast<char>(rng());
        // The master is non-blocking: a full line waits here, where m_stop is seen.
        if (write(m_master, junk, 1 + rng() % sizeof junk) < 0) usleep(100);
      }
    }
  }
  void WriteAll(const std::string& reply) {
    size_t done = 0;
    while (done < reply.size() && !m_stop) {
      ssize_t n = write(m_master, reply.data() + done, reply.size() - done);
      if (n > 0)
        done += static_cast<size_t>(n);
      else
        usleep(100);
    }
  }

  int m_master;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

TEST(SerialLineFuzz, ArbitraryBytesFromTheLineStayWithinTheCallersBuffer) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string slave = ptsname(master);
  int keep = open(slave.c_str(), O_RDWR | O_NOCTTY);  // keeps the pty alive between opens

  SL_HANDLE h = 0;
  {
    NoisyFarEnd far(master);
    // A generous receive timeout: the probe's one attempt must not depend on how soon a
    // loaded machine runs the far end. Noise never lets a receive wait for it anyway.
    sensilink_test::Configured env("[library]\nports = " + slave + "\ntimeout = 2000\n");
    ASSERT_EQ(GetTouchPanels(), 1);
    char name[20] = {};
    GetControllerName(0, name, 20);
    EXPECT_STREQ(name, "NOISE");
    h = OpenController(0);
    std::mt19937 rng(11);
    for (int i = 0; i < 20000; ++i) {
      if (i % 50 == 0) SendData(h, reinterpret_cast<const unsigned char*>("\x01GP3E\r"), 6);
      int asked = 1 + static_cast<int>(rng() % 100);
      unsigned char buffer[132];
      std::memset(buffer, 0xA5, sizeof buffer);
      int got = ReceiveData(h, buffer + 16, asked);
      ASSERT_GE(got, 0);
      ASSERT_LE(got, asked);
      // Stops at the first CR: no CR before the last byte read.
      for (int k = 0; k + 1 < got; ++k) ASSERT_NE(buffer[16 + k], '\r');
      for (int k = 0; k < 16; ++k) ASSERT_EQ(buffer[k], 0xA5);
      for (int k = 16 + asked; k < static_cast<int>(sizeof buffer); ++k) ASSERT_EQ(buffer[k], 0xA5);
    }
  }
  close(keep);
  close(master);
  // The line is gone for good now: calls fail, nothing hangs.
  EXPECT_EQ(GetReportMode(h), -1);
}

}  // namespace
