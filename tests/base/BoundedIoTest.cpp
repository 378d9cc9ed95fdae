// Overlapped operations waited for with a limit, on a pipe whose other end misbehaves:
// it never reads, never answers, or has gone.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/BoundedIo.h"

namespace {

// Each test builds its own pair, with both ends in this process, and runs its operations through
// RunBounded or WriteBounded. RunBounded takes a callable that starts the operation with the
// OVERLAPPED it is given. The IoResult then tells how it ended (done, timed out, stopped or
// failed), with the byte count or the error. The destructor closes the ends that are still open,
// so a test that closes one itself must reset the member.
struct PipePair {
  HANDLE server = INVALID_HANDLE_VALUE, client = INVALID_HANDLE_VALUE;
  explicit PipePair(const wchar_t* name) {
    server = CreateNamedPipeW(name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                              PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, 4096, 4096, 0, nullptr);
    client = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    // A client end starts in byte-read mode whatever the server end was made with.
    // TransactNamedPipe fails on such an end, and a read could return several messages run
    // together.
    DWORD mode = PIPE_READMODE_MESSAGE;
    SetNamedPipeHandleState(client, &mode, nullptr, nullptr);
  }
  ~PipePair() {
    if (server != INVALID_HANDLE_VALUE) CloseHandle(server);
    if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  }
};

TEST(BoundedIo, AWriteToAnEndThatNeverReadsEndsAtTheLimitAndLeavesThePipeSound) {
  PipePair pipe(L"\\\\.\\pipe\\zentrova-bounded-io-full");
  ASSERT_NE(pipe.server, INVALID_HANDLE_VALUE);
  ASSERT_NE(pipe.client, INVALID_HANDLE_VALUE);
  const std::string message(100, 'r');
  base::IoResult result;
  int written = 0;
  // 10000 messages of 100 bytes are far more than the 4096-byte buffers asked for, so a write
  // stalls well before the loop runs out. The break skips the increment, so written counts only
  // the writes that were done.
  for (; written < 10000; ++written) {
    result = base::WriteBounded(pipe.server, message.data(), static_cast<DWORD>(message.size()), 200);
    if (!result.Done()) break;
  }
  EXPECT_EQ(result.end, base::IoEnd::TimedOut) << "after " << written << " messages, error " << result.error;
  EXPECT_GT(written, 0);
  // The messages that went are there to read, whole.
  char buffer[256];
  // The buffer has room for two messages, yet message mode gives back one at a time, so count must
  // be 100.
  const base::IoResult read = base::RunBounded(
      pipe.client, [&](OVERLAPPED& io) { return ReadFile(pipe.client, buffer, sizeof buffer, nullptr, &io); }, 5000);
  ASSERT_TRUE(read.Done()) << read.error;
  EXPECT_EQ(std::string(buffer, read.count), message);
}

TEST(BoundedIo, AnUnansweredTransactionEndsAtTheLimit) {
  PipePair pipe(L"\\\\.\\pipe\\zentrova-bounded-io-silent");
  ASSERT_NE(pipe.client, INVALID_HANDLE_VALUE);
  char request[] = "L", reply[64];
  const base::IoResult result = base::RunBounded(
      pipe.client,
      [&](OVERLAPPED& io) { return TransactNamedPipe(pipe.client, request, 1, reply, sizeof reply, nullptr, &io); },
      200);
  EXPECT_EQ(result.end, base::IoEnd::TimedOut) << result.error;
}

TEST(BoundedIo, AWaitWithoutLimitEndsWhenStopped) {
  PipePair pipe(L"\\\\.\\pipe\\zentrova-bounded-io-stop");
  ASSERT_NE(pipe.client, INVALID_HANDLE_VALUE);
  // Manual-reset and signalled from the start, so the stop is there before the wait begins. Nobody
  // writes to the pipe and the limit is INFINITE, so nothing else would end the read.
  HANDLE stop = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  char buffer[64];
  const base::IoResult result = base::RunBounded(
      pipe.client, [&](OVERLAPPED& io) { return ReadFile(pipe.client, buffer, sizeof buffer, nullptr, &io); }, INFINITE,
      nullptr, stop);
  EXPECT_EQ(result.end, base::IoEnd::Stopped) << result.error;
  CloseHandle(stop);
}

TEST(BoundedIo, AnAnsweredTransactionIsDoneAndAWriteToAGoneEndFails) {
  PipePair pipe(L"\\\\.\\pipe\\zentrova-bounded-io-answer");
  ASSERT_NE(pipe.client, INVALID_HANDLE_VALUE);
  // The transaction holds the main thread until its reply is there, so the server end needs a
  // thread of its own.
  std::thread server([&] {
    char request[64];
    const base::IoResult got = base::RunBounded(
        pipe.server, [&](OVERLAPPED& io) { return ReadFile(pipe.server, request, sizeof request, nullptr, &io); },
        5000);
    if (got.Done()) base::WriteBounded(pipe.server, "reply", 5, 5000);
  });
  char request[] = "L", reply[64];
  const base::IoResult answered = base::RunBounded(
      pipe.client,
      [&](OVERLAPPED& io) { return TransactNamedPipe(pipe.client, request, 1, reply, sizeof reply, nullptr, &io); },
      5000);
  // Joined before the assertion: ASSERT_TRUE returns on failure, and destroying a thread that is
  // still joinable ends the whole program.
  server.join();
  ASSERT_TRUE(answered.Done()) << answered.error;
  EXPECT_EQ(std::string(reply, answered.count), "reply");

  CloseHandle(pipe.client);
  pipe.client = INVALID_HANDLE_VALUE;
  const base::IoResult gone = base::WriteBounded(pipe.server, "more", 4, 1000);
  EXPECT_EQ(gone.end, base::IoEnd::Failed);
  EXPECT_NE(gone.error, 0u);
}

}  // namespace
