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

TEST(SerialLineFuzz, ArbitraryBytesFromTheLineStayWithinTheCallersBuffer) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string slave = ptsname(master);
  int keep = open(slave.c_str(), O_RDWR | O_NOCTTY);  // keeps the pty alive between opens

  std::atomic<bool> noisy{false}, stop{false};
  std::thread far([&] {
    std::mt19937 rng(3);
    std::string pending;
    while (!stop) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, noisy ? 0 : 5) > 0) {
        char chunk[256];
        ssize_t n = read(master, chunk, sizeof chunk);
        if (n > 0 && !noisy) {
          pending.append(chunk, static_cast<size_t>(n));
          if (pending.find("\x01OI\r") != std::string::npos) {
            if (write(master, "\x01V1.2\r", 6) != 6) break;
            pending.clear();
          } else if (pending.find("\x01NM\r") != std::string::npos) {
            if (write(master, "\x01NOISE\r", 7) != 7) break;
            pending.clear();
            noisy = true;
          }
        }
      }
      if (noisy) {
        char junk[64];
        for (char& c : junk) c = (rng() % 5 == 0) ? '\r' : static_cast<char>(rng());
        if (write(master, junk, 1 + rng() % sizeof junk) < 0) usleep(100);
      }
    }
  });

  sensilink_test::Configured env("[library]\nports = " + slave + "\ntimeout = 2\n");
  ASSERT_EQ(GetTouchPanels(), 1);
  char name[20] = {};
  GetControllerName(0, name, 20);
  EXPECT_STREQ(name, "NOISE");
  SL_HANDLE h = OpenController(0);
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
  stop = true;
  far.join();
  close(keep);
  close(master);
  // The line is gone for good now: calls fail, nothing hangs.
  EXPECT_EQ(GetReportMode(h), -1);
}

}  // namespace
