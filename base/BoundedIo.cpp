#include "base/BoundedIo.h"

#ifdef _WIN32

namespace base {

IoResult FinishBounded(HANDLE handle, OVERLAPPED& io, BOOL started, DWORD limitMs, HANDLE stop) {
  IoResult result;
  if (!started) {
    result.error = ::GetLastError();
    if (result.error != ERROR_IO_PENDING) {
      if (result.error == ERROR_MORE_DATA) result.count = static_cast<DWORD>(io.InternalHigh);
      return result;
    }
    HANDLE waits[2] = {io.hEvent, stop};
    const DWORD woke = ::WaitForMultipleObjects(stop ? 2 : 1, waits, FALSE, limitMs);
    if (woke != WAIT_OBJECT_0) {
      // The cancel ends the operation at once; it may have ended just before, and then
      // it counts as done.
      ::CancelIoEx(handle, &io);
      if (::GetOverlappedResult(handle, &io, &result.count, TRUE)) {
        result.end = IoEnd::Done;
        result.error = 0;
      } else {
        result.end = woke == WAIT_OBJECT_0 + 1 ? IoEnd::Stopped : IoEnd::TimedOut;
        result.error = ::GetLastError();
      }
      return result;
    }
  }
  if (::GetOverlappedResult(handle, &io, &result.count, FALSE)) {
    result.end = IoEnd::Done;
    result.error = 0;
  } else {
    result.error = ::GetLastError();
  }
  return result;
}

IoResult WriteBounded(HANDLE handle, const void* data, DWORD size, DWORD limitMs, HANDLE event, HANDLE stop) {
  IoResult result = RunBounded(
      handle, [&](OVERLAPPED& io) { return ::WriteFile(handle, data, size, nullptr, &io); }, limitMs, event, stop);
  if (result.Done() && result.count != size) {
    result.end = IoEnd::Failed;
    result.error = ERROR_WRITE_FAULT;
  }
  return result;
}

}  // namespace base

#endif
