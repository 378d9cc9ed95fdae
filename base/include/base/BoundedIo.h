// One overlapped operation on a handle opened for overlapped use (a pipe, a port), waited
// for with a limit: what another program must take or give (a reply, a report, a request)
// never holds a thread longer than that. An operation that has not ended by the limit, or
// by `stop`, is cancelled and the cancel waited for, so the caller's buffer and OVERLAPPED
// may go as soon as it returns. Windows only.
#ifndef ZENTROVA_BASE_BOUNDED_IO_H
#define ZENTROVA_BASE_BOUNDED_IO_H

#ifdef _WIN32

#include <windows.h>

namespace base {

enum class IoEnd {
  Done,      // ended within the limit (count: the bytes it moved)
  Failed,    // ended with an error (error; ERROR_MORE_DATA keeps the count of what it took)
  TimedOut,  // cancelled at the limit
  Stopped,   // cancelled when `stop` was set
};

struct IoResult {
  IoEnd end = IoEnd::Failed;
  DWORD count = 0;
  DWORD error = 0;
  bool Done() const { return end == IoEnd::Done; }
};

// Waits for an operation that `started` (what WriteFile, ReadFile, TransactNamedPipe or
// ConnectNamedPipe returned for `io`) at most limitMs (INFINITE: no limit) and, when
// `stop` is given, until it is set.
IoResult FinishBounded(HANDLE handle, OVERLAPPED& io, BOOL started, DWORD limitMs, HANDLE stop = nullptr);

// Starts an operation with `start(OVERLAPPED&)` and finishes it as above. `event`: the
// operation's manual-reset event (a read, a write or a transaction resets it as it
// begins); one is made for it when none is given.
template <typename Start>
IoResult RunBounded(HANDLE handle, Start&& start, DWORD limitMs, HANDLE event = nullptr, HANDLE stop = nullptr) {
  HANDLE own = event ? nullptr : ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  OVERLAPPED io{};
  io.hEvent = event ? event : own;
  IoResult result;
  if (io.hEvent) {
    result = FinishBounded(handle, io, start(io), limitMs, stop);  // the operation resets the event itself
  } else {
    result.error = ::GetLastError();
  }
  if (own) ::CloseHandle(own);
  return result;
}

// `size` bytes written within the limit: Done only when all of them went (a write that
// took fewer is Failed, ERROR_WRITE_FAULT).
IoResult WriteBounded(HANDLE handle, const void* data, DWORD size, DWORD limitMs, HANDLE event = nullptr,
                      HANDLE stop = nullptr);

}  // namespace base

#endif
#endif
