// touchsim as a line under back-pressure: a program that sends without reading gets
// whole replies or none, never a torn one, and the bounded reply queue says when it
// drops replies.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "../sensilink/TestEnvironment.h"
#include "TouchsimProcess.h"

namespace {

const std::string kRequest = "\x01GP3E\r";
// clang-format off
const std::string kReply = "\x01" "0258\r";
// clang-format on

// touchsim with its error output in a file of the scratch directory.
struct Simulator {
  std::string dir = sensilink_test::MakeScratchDirectory();
  std::string errors = dir + "touchsim-errors.txt";
  std::unique_ptr<TouchsimProcess> process;
  Simulator() {
    int saved = dup(2);
    int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    dup2(file, 2);
    close(file);
    process = std::make_unique<TouchsimProcess>(dir + "state", std::vector<std::string>{"LINE-A"});
    dup2(saved, 2);
    close(saved);
  }
  std::string Errors() const { return sensilink_test::ReadText(errors); }
};

void SendRequests(int fd, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += kRequest;
  size_t done = 0;
  while (done < all.size()) {
    ssize_t n = write(fd, all.data() + done, all.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR && errno != EAGAIN)
      break;
  }
}

// Everything that arrives until the line has been quiet for quietMs.
std::string ReadUntilQuiet(int fd, int quietMs) {
  std::string got;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, quietMs) <= 0) return got;
    char chunk[4096];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return got;
    got.append(chunk, static_cast<size_t>(n));
  }
}

// The number of whole replies in text; fails on anything else in it.
size_t WholeReplies(const std::string& text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += kReply.size(), ++count) {
    if (text.compare(pos, kReply.size(), kReply) != 0) {
      ADD_FAILURE() << "stray bytes at " << pos << " of " << text.size();
      return count;
    }
  }
  return count;
}

// The sum of touchsim's "N bytes of replies dropped" reports.
size_t DroppedBytes(const std::string& errors) {
  const std::string tail = " bytes of replies dropped";
  size_t total = 0;
  for (size_t at = errors.find(tail); at != std::string::npos; at = errors.find(tail, at + 1)) {
    size_t begin = errors.rfind(' ', at - 1) + 1;
    total += std::stoul(errors.substr(begin, at - begin));
  }
  return total;
}

TEST(TouchsimLine, AReaderThatFallsBehindGetsOnlyWholeReplies) {
  Simulator sim;
  ASSERT_EQ(sim.process->ports.size(), 1u);
  int fd = open(sim.process->ports[0].pty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const int kRequests = 30000;  // 180 KB of replies: more than the line and the queue hold
  SendRequests(fd, kRequests);
  size_t replies = WholeReplies(ReadUntilQuiet(fd, 2000));
  EXPECT_GT(replies, 1000u);
  EXPECT_LT(replies, static_cast<size_t>(kRequests));
  EXPECT_NE(sim.Errors().find("controller 0: "), std::string::npos);
  EXPECT_NE(sim.Errors().find("dropping new ones"), std::string::npos) << sim.Errors();
  // Once the reader keeps up, every request is answered again, and touchsim has counted
  // every reply it dropped (in one or more bursts: the line takes bytes unevenly).
  SendRequests(fd, 1);
  EXPECT_EQ(ReadUntilQuiet(fd, 1000), kReply);
  EXPECT_EQ(DroppedBytes(sim.Errors()), (kRequests - replies) * kReply.size()) << sim.Errors();
  close(fd);
}

TEST(TouchsimLine, TheDelayQueueIsBounded) {
  Simulator sim;
  int fd = open(sim.process->ports[0].pty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(sim.process->Ask("fault 0 delay=60000"), "faults 0 delay=60000");
  SendRequests(fd, 20000);  // 120 KB of replies, all waiting for their minute
  ReadUntilQuiet(fd, 300);
  EXPECT_NE(sim.Errors().find("dropping new ones"), std::string::npos) << sim.Errors();
  close(fd);
}

}  // namespace
