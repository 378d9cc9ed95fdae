// Controllers on serial ports: 8 data bits, no parity, one stop bit, no flow control,
// at the rate asked for (115200 baud until told otherwise). Every read is bounded by
// the caller's timeout and ends at the CR that closes a reply. A port is only used
// when it is a communications device, and it is shared with the other programs that
// use the library (PortOwnership).
#include <condition_variable>
#include <mutex>

#include "CommSettings.h"
#include "Platform.h"
#include "PortOwnership.h"
#include "Transport.h"
#include "protocol/Vocabulary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include "base/LineSpeed.h"
#endif

namespace sensilink {

namespace {

constexpr int kDefaultBaud = 115200;
// How long a claim waits for the holder to let go: it may have to finish an exchange
// (one receive timeout) and one that was left unfinished; well within discovery's deadline.
constexpr int kClaimWaitMs = 500;

enum class OpenResult { Open, CannotOpen, NotSerial, Busy };

#ifdef _WIN32

std::wstring DevicePath(const std::string& port) {
  std::wstring w(port.begin(), port.end());
  if (w.rfind(L"\\\\.\\", 0) == 0) return w;
  return L"\\\\.\\" + w;
}

// The open handle of one port and its line settings.
class SerialLine {
 public:
  ~SerialLine() { Close(); }

  OpenResult Open(const std::string& port, int baud) {
    if (m_handle != INVALID_HANDLE_VALUE) return OpenResult::Open;
    m_handle =
        CreateFileW(DevicePath(port).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE)
      return GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_SHARING_VIOLATION
                 ? OpenResult::Busy
                 : OpenResult::CannotOpen;
    // A file, a pipe or a disk is no port: nothing is written to it.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetFileType(m_handle) != FILE_TYPE_CHAR || !GetCommState(m_handle, &dcb)) {
      Close();
      return OpenResult::NotSerial;
    }
    SetupComm(m_handle, 1024, 1024);
    m_baud = 0;
    SetBaud(baud);
    m_lastTimeout = -1;
    SetTimeouts(0);  // also bounds every write from the start
    PurgeComm(m_handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return OpenResult::Open;
  }
  void Close() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
  }
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

  bool SetBaud(int baud) {
    if (m_handle == INVALID_HANDLE_VALUE) return false;
    if (baud == m_baud) return true;
    bool ok = ApplyLineSettings(m_handle, baud);
    m_baud = ok ? baud : 0;
    PurgeComm(m_handle, PURGE_RXCLEAR);  // what came at the old rate is noise
    return ok;
  }

  void DiscardInput() {
    if (m_handle != INVALID_HANDLE_VALUE) PurgeComm(m_handle, PURGE_RXCLEAR);
  }

  int Send(const uint8_t* bytes, int length) {
    DWORD written = 0;
    if (!WriteFile(m_handle, bytes, static_cast<DWORD>(length), &written, nullptr)) return 0;
    return static_cast<int>(written);
  }

  // What has arrived is read at once; when nothing is there, one byte is awaited for
  // at most the time that is left. (Wine does not honour the "return as soon as any
  // byte is there" timeout combination, so the receive never relies on it.)
  int Receive(uint8_t* buffer, int length, int timeoutMs) {
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    while (got < length) {
      DWORD errors = 0;
      COMSTAT status{};
      if (!ClearCommError(m_handle, &errors, &status)) return got > 0 ? got : -1;
      DWORD want = 1;
      if (status.cbInQue > 0) {
        want = status.cbInQue < static_cast<DWORD>(length - got) ? status.cbInQue : static_cast<DWORD>(length - got);
        SetTimeouts(0);
      } else {
        int64_t left = (deadline - NowMicros() + 999) / 1000;
        if (left <= 0) break;
        SetTimeouts(static_cast<int>(left));
      }
      DWORD n = 0;
      if (!ReadFile(m_handle, buffer + got, want, &n, nullptr)) return got > 0 ? got : -1;
      if (n == 0 && status.cbInQue == 0) break;  // waited the time out
      for (DWORD i = 0; i < n; ++i)
        if (buffer[got + static_cast<int>(i)] == protocol::kCr) return got + static_cast<int>(i) + 1;
      got += static_cast<int>(n);
    }
    return got;
  }

 private:
  // ms == 0: a read takes what is there and returns at once; otherwise it returns when
  // the bytes asked for are in or after ms.
  void SetTimeouts(int ms) {
    if (ms == m_lastTimeout) return;
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = ms == 0 ? MAXDWORD : 0;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = static_cast<DWORD>(ms);
    t.WriteTotalTimeoutMultiplier = 0;
    t.WriteTotalTimeoutConstant = 500;
    SetCommTimeouts(m_handle, &t);
    m_lastTimeout = ms;
  }

  HANDLE m_handle = INVALID_HANDLE_VALUE;
  int m_lastTimeout = -1;
  int m_baud = 0;
};

#else

class SerialLine {
 public:
  ~SerialLine() { Close(); }

  OpenResult Open(const std::string& port, int baud) {
    if (m_fd >= 0) return OpenResult::Open;
    m_fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) return errno == EBUSY ? OpenResult::Busy : OpenResult::CannotOpen;
    struct termios t;
    if (!isatty(m_fd) || tcgetattr(m_fd, &t) != 0) {  // not a terminal: nothing is written to it
      Close();
      return OpenResult::NotSerial;
    }
    // One program at a time (advisory, among the programs that use the library).
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      Close();
      return OpenResult::Busy;
    }
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    tcsetattr(m_fd, TCSANOW, &t);
    m_baud = 0;
    SetBaud(baud);
    tcflush(m_fd, TCIOFLUSH);
    return OpenResult::Open;
  }
  void Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }
  bool IsOpen() const { return m_fd >= 0; }

  bool SetBaud(int baud) {
    if (m_fd < 0 || base::LineSpeedOf(baud) == B0) return false;
    if (baud == m_baud) return true;
    struct termios t;
    if (tcgetattr(m_fd, &t) != 0) return false;
    cfsetispeed(&t, base::LineSpeedOf(baud));
    cfsetospeed(&t, base::LineSpeedOf(baud));
    bool ok = tcsetattr(m_fd, TCSANOW, &t) == 0;
    m_baud = ok ? baud : 0;
    DiscardInput();  // what came at the old rate is noise
    return ok;
  }

  void DiscardInput() {
    if (m_fd < 0) return;
    tcflush(m_fd, TCIFLUSH);
    uint8_t scratch[256];
    while (read(m_fd, scratch, sizeof scratch) > 0) {}
  }

  int Send(const uint8_t* bytes, int length) {
    int done = 0;
    const int64_t deadline = NowMicros() + 500 * 1000;
    while (done < length) {
      ssize_t n = write(m_fd, bytes + done, static_cast<size_t>(length - done));
      if (n > 0) {
        done += static_cast<int>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
      if (NowMicros() >= deadline) break;
      struct pollfd p {
        m_fd, POLLOUT, 0
      };
      poll(&p, 1, 10);
    }
    return done;
  }

  int Receive(uint8_t* buffer, int length, int timeoutMs) {
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    while (got < length) {
      ssize_t n = read(m_fd, buffer + got, static_cast<size_t>(length - got));
      if (n > 0) {
        for (ssize_t i = 0; i < n; ++i)
          if (buffer[got + i] == protocol::kCr) return got + static_cast<int>(i) + 1;
        got += static_cast<int>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return got > 0 ? got : -1;  // EIO: the other side is gone
      int64_t left = (deadline - NowMicros() + 999) / 1000;
      if (left <= 0) break;
      struct pollfd p {
        m_fd, POLLIN, 0
      };
      int r = poll(&p, 1, static_cast<int>(left));
      if (r < 0 && errno != EINTR) return got > 0 ? got : -1;
      if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) return got > 0 ? got : -1;
      if (r > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) {
        // Hung up: nothing more will come; do not spin until the deadline.
        return got > 0 ? got : -1;
      }
    }
    return got;
  }

 private:
  int m_fd = -1;
  int m_baud = 0;
};

#endif

// A port as its user sees it: open from Open() to Close(). Underneath, the line may be
// closed while another program has the port; the next exchange claims it back. The
// lock keeps an exchange (a send and the receive after it) whole against a hand-over;
// uncontended, it costs no system call.
class SerialTransport : public Transport {
 public:
  SerialTransport(std::string port, int baud, int receiveTimeoutMs)
      : m_port(std::move(port)),
        m_baud(baud > 0 ? baud : kDefaultBaud),
        m_receiveTimeoutMs(receiveTimeoutMs),
        m_ownership(std::make_unique<PortOwnership>(m_port, [this] { HandOver(); })) {}
  ~SerialTransport() override {
    Close();
    m_ownership.reset();
  }

  bool Open() override {
    {
      std::lock_guard<std::mutex> l(m_lock);
      if (m_wanted) return true;
      if (Attach()) return m_wanted = true;
    }
    m_ownership->Release();  // a claim that led to no open line
    return false;
  }
  void Close() override {
    {
      std::lock_guard<std::mutex> l(m_lock);
      m_wanted = false;
      Detach();
    }
    m_ownership->Release();
  }
  bool IsOpen() const override { return m_wanted; }
  const char* Problem() const override { return m_problem; }

  void DiscardInput() override {
    std::lock_guard<std::mutex> l(m_lock);
    if (m_line.IsOpen()) m_line.DiscardInput();
  }
  int Send(const uint8_t* bytes, int length) override {
    if (!bytes || length <= 0) return 0;
    {
      std::lock_guard<std::mutex> l(m_lock);
      if (!m_wanted) return 0;
      if (m_line.IsOpen() || Attach()) {
        m_inExchange = true;
        return m_line.Send(bytes, length);
      }
    }
    m_ownership->Release();
    return 0;
  }
  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    std::unique_lock<std::mutex> l(m_lock);
    if (!m_wanted) return -1;
    if (!m_line.IsOpen()) return 0;  // handed over after an exchange left unfinished
    int got = buffer && length > 0 ? m_line.Receive(buffer, length, timeoutMs) : 0;
    EndExchange();
    l.unlock();
    m_idle.notify_all();
    return got;
  }
  std::string Where() const override { return m_port; }

  bool SetBaud(int baud) override {
    std::lock_guard<std::mutex> l(m_lock);
    m_baud = baud;
    return !m_line.IsOpen() || m_line.SetBaud(baud);
  }

  int TakeHandOvers() override {
    std::lock_guard<std::mutex> l(m_lock);
    int n = m_handOvers;
    m_handOvers = 0;
    return n;
  }

  void LetGo() override {
    {
      std::unique_lock<std::mutex> l(m_lock);
      WaitForExchange(l);
      Detach();
    }
    m_ownership->Release();
  }

 private:
  // Claims the port and opens the line; the lock is held. After a failure the caller
  // gives the claim up once it has let go of the lock (the hand-over takes it).
  bool Attach() {
    if (!m_ownership->Claim(kClaimWaitMs + 2 * m_receiveTimeoutMs)) {
      m_problem = "is held by another program that did not let go";
      return false;
    }
    OpenResult r = m_line.Open(m_port, m_baud);
    if (r != OpenResult::Open) {
      m_problem = r == OpenResult::NotSerial ? "is no serial port (not a communications device): skipped"
                  : r == OpenResult::Busy    ? "is busy (held by another program)"
                                             : "cannot be opened";
      return false;
    }
    m_exchangesSinceAttach = 0;
    m_attachedAt = NowMicros();
    return true;
  }
  void Detach() {
    m_line.Close();
    m_inExchange = false;
  }
  void EndExchange() {
    m_inExchange = false;
    ++m_exchangesSinceAttach;
  }

  // Lets an exchange in progress end; one its caller left unfinished is given up after
  // its receive timeout and a margin.
  void WaitForExchange(std::unique_lock<std::mutex>& l) {
    m_idle.wait_for(l, std::chrono::milliseconds(m_receiveTimeoutMs + 250), [this] { return !m_inExchange; });
  }

  // Another program wants the port (the library's own thread calls this). A port
  // just claimed serves one exchange first, so that two busy programs both get on.
  void HandOver() {
    std::unique_lock<std::mutex> l(m_lock);
    if (!m_line.IsOpen()) return;
    constexpr int kFirstExchangeGraceMs = 50;
    int64_t left = (m_attachedAt + kFirstExchangeGraceMs * 1000 - NowMicros()) / 1000;
    if (m_exchangesSinceAttach == 0 && left > 0)
      m_idle.wait_for(l, std::chrono::milliseconds(left), [this] { return m_exchangesSinceAttach > 0; });
    WaitForExchange(l);
    Detach();
    ++m_handOvers;
  }

  std::string m_port;
  int m_baud;
  int m_receiveTimeoutMs;
  std::mutex m_lock;
  std::condition_variable m_idle;
  SerialLine m_line;
  bool m_wanted = false;  // opened by its user (the line itself may be closed meanwhile)
  bool m_inExchange = false;
  int m_exchangesSinceAttach = 0;
  int64_t m_attachedAt = 0;
  int m_handOvers = 0;
  const char* m_problem = "cannot be opened";
  std::unique_ptr<PortOwnership> m_ownership;
};

}  // namespace

std::unique_ptr<Transport> MakeSerialTransport(const std::string& port, int baud, int receiveTimeoutMs) {
  return std::make_unique<SerialTransport>(port, baud, receiveTimeoutMs);
}

}  // namespace sensilink
