// The line's reading: what the thread asks of the port and how it waits (LineReadRules.h).
#include "ControllerLine.h"
#include "LineReadRules.h"
#include "ServiceFigures.h"

namespace touchservice {

namespace {

// Wine completes a read that ends at the port's time-out with STATUS_TIMEOUT as a
// failure; Windows as a success. Either way the read is over with what it got.
bool EndedAtTimeout(DWORD error) {
  return error == WAIT_TIMEOUT || error == ERROR_TIMEOUT || error == ERROR_SEM_TIMEOUT;
}

}  // namespace

// Writes end within kWriteTimeoutMs; reads wait as long as it takes at rest and at most
// kStreamReadTimeoutMs while reports stream.
bool ControllerLine::SetReadTimeouts(HANDLE port, bool streaming) {
  COMMTIMEOUTS timeouts{};
  timeouts.WriteTotalTimeoutConstant = kWriteTimeoutMs;
  if (streaming) timeouts.ReadTotalTimeoutConstant = kStreamReadTimeoutMs;
  return ::SetCommTimeouts(port, &timeouts) != FALSE;
}

bool ControllerLine::ReplyAwaited() {
  std::lock_guard<std::mutex> l(m_replyLock);
  return m_awaiting && !m_complete;
}

// Reads the open line until it fails (true, with the error) or the line is stopped (false).
bool ControllerLine::ReadUntilLost(DWORD& error) {
  OVERLAPPED read{};
  read.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  uint8_t buffer[256];
  LineReadPlan plan;
  bool streaming = false;  // the port's read time-out is on (Attach leaves it off)
  bool pending = false, lost = false, stopped = false;
  int emptyReads = 0;  // without a time-out a read ends with bytes; many empty ones mean the line went
  // A read is over: `got` bytes, or an error.
  auto ended = [&](bool ok, DWORD got, Taken& taken) {
    if (!ok && !EndedAtTimeout(::GetLastError())) {
      error = ::GetLastError();
      return false;
    }
    if (!ok) got = static_cast<DWORD>(read.InternalHigh);
    if (got == 0 && !streaming && ++emptyReads > 100) return false;
    if (got > 0) emptyReads = 0;
    m_readAtMicros = FiguresWanted() ? FigureClockMicros() : 0;
    Take(buffer, got, taken);
    return true;
  };
  while (!lost) {
    Taken taken;
    if (!pending) {
      if (plan.Streaming() != streaming) {
        streaming = plan.Streaming();
        if (!SetReadTimeouts(m_port, streaming)) {
          error = ::GetLastError();
          lost = true;
          break;
        }
      }
      const DWORD want = static_cast<DWORD>(plan.NextReadSize(m_splitter.ReportBytesToCome(), ReplyAwaited()));
      // ReadFile resets the event itself when it begins.
      DWORD got = 0;
      const bool done = ::ReadFile(m_port, buffer, want, &got, &read) != FALSE;
      if (!done && ::GetLastError() == ERROR_IO_PENDING) {
        pending = true;
      } else if (!ended(done, got, taken)) {
        lost = true;
        break;
      }
    }
    if (pending) {
      HANDLE waits[2] = {read.hEvent, m_stop};
      // Ticks only while a button is held (for its lost lift) or a release is owed;
      // otherwise the thread sleeps.
      const DWORD woke =
          ::WaitForMultipleObjects(2, waits, FALSE, LineTicks(m_touch.Pressed(), m_delivery) ? kTickMs : INFINITE);
      if (woke == WAIT_OBJECT_0 + 1) {
        stopped = true;
        break;
      }
      if (woke == WAIT_TIMEOUT) {
        Tick();
        continue;
      }
      DWORD got = 0;
      pending = false;
      const bool done = ::GetOverlappedResult(m_port, &read, &got, FALSE) != FALSE;
      if (!ended(done, got, taken)) {
        lost = true;
        break;
      }
    }
    // The rest of what has arrived, at once (the read cannot wait: it is all there).
    DWORD errors = 0;
    COMSTAT status{};
    bool more = ::ClearCommError(m_port, &errors, &status) != FALSE;
    while (more && status.cbInQue > 0) {
      const DWORD want = status.cbInQue < sizeof buffer ? status.cbInQue : static_cast<DWORD>(sizeof buffer);
      DWORD got = 0;
      bool done = ::ReadFile(m_port, buffer, want, &got, &read) != FALSE;
      if (!done && ::GetLastError() == ERROR_IO_PENDING) done = ::GetOverlappedResult(m_port, &read, &got, TRUE);
      more = ended(done, got, taken) && ::ClearCommError(m_port, &errors, &status);
    }
    if (!more) {
      if (!error) error = ::GetLastError();
      lost = true;
      break;
    }
    plan.Took(taken.bytes, taken.reports, taken.lastTouching);
    // Every pass, whatever the read brought: bytes that are no report (noise, replies)
    // must not keep a lost lift's button down.
    if (LineTicks(m_touch.Pressed(), m_delivery)) Tick();
  }
  if (pending) {
    ::CancelIoEx(m_port, &read);
    DWORD ignored = 0;
    ::GetOverlappedResult(m_port, &read, &ignored, TRUE);
  }
  ::CloseHandle(read.hEvent);
  return lost && !stopped;
}

}  // namespace touchservice
