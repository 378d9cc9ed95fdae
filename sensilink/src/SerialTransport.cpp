// Controllers on serial ports: 8 data bits, no parity, one stop bit, no flow control,
// at the rate asked for (115200 baud until told otherwise). Every read is bounded by
// the caller's timeout and ends at the CR that closes a reply. A port is only used
// when it is a communications device, and it is shared with the other programs that
// use the library (PortOwnership).
#include <algorithm>
#include <mutex>
#include <vector>

#include "CommSettings.h"
#include "Platform.h"
#include "PortOwnership.h"
#include "ReplyReader.h"
#include "Transport.h"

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
// A write that the line has not taken by then fails: a line whose other end stopped
// reading (a gone device, flow control) must not hold up the program, and a request of a
// few dozen bytes takes a few milliseconds even at 9600 baud.
constexpr int kWriteLimitMs = 500;
// How long a claim waits for the holder to let go, besides twice the receive timeout: the
// holder finishes its exchange in progress (one receive timeout) and may first quiet the
// line (one more).
constexpr int kClaimWaitMs = 500;
// A port just claimed serves one exchange before it goes again, so that two busy programs
// both get on; an idle holder lets go at once after this.
constexpr int kFirstExchangeGraceMs = 50;
// While a probe keeps its port, how often the library's thread looks again whether it ended.
constexpr int kProbeAskAgainMs = 20;
// Raw bytes read at once (replies and the touch reports between them).
constexpr int kReadChunk = 256;

enum class OpenResult { Open, CannotOpen, NotSerial, Busy };

// Reading as both systems' lines do it: reply bytes through the reader, the bytes read
// past a reply's CR kept for what follows, every discarded byte through the reader too.
class LineReader {
 public:
  virtual ~LineReader() = default;
  virtual bool IsOpen() const = 0;

  // Reads what has arrived and drops it.
  void DiscardInput() {
    if (!IsOpen()) return;
    m_reader.Skip(m_carry.data(), m_carry.size());
    m_carry.clear();
    uint8_t raw[kReadChunk];
    int n;
    while ((n = ReadRaw(raw, 0)) > 0) m_reader.Skip(raw, static_cast<size_t>(n));
  }

  // Drops whatever arrives for ms: a reply of a request that is no longer waited for.
  void Quiet(int ms) {
    DiscardInput();
    const int64_t deadline = NowMicros() + int64_t(ms) * 1000;
    uint8_t raw[kReadChunk];
    for (;;) {
      int64_t left = (deadline - NowMicros() + 999) / 1000;
      if (left <= 0) return;
      int n = ReadRaw(raw, static_cast<int>(left));
      if (n <= 0) return;  // waited the rest of the time, or the line is gone
      m_reader.Skip(raw, static_cast<size_t>(n));
    }
  }

  int Receive(uint8_t* buffer, int length, int timeoutMs) {
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    bool complete = false;
    size_t used = m_reader.Take(m_carry.data(), m_carry.size(), buffer, length, got, complete);
    m_carry.erase(m_carry.begin(), m_carry.begin() + static_cast<std::ptrdiff_t>(used));
    while (!complete && got < length) {
      int64_t left = (deadline - NowMicros() + 999) / 1000;
      uint8_t raw[kReadChunk];
      int n = ReadRaw(raw, left > 0 ? static_cast<int>(left) : 0);
      if (n < 0) return got > 0 ? got : -1;
      if (n == 0) break;  // waited the time out (a line that hung up may return at once)
      used = m_reader.Take(raw, static_cast<size_t>(n), buffer, length, got, complete);
      m_carry.insert(m_carry.end(), raw + used, raw + n);
    }
    return got;
  }

 protected:
  // What has arrived, or what arrives within waitMs: bytes read, 0 when none came, -1
  // when the line is gone.
  virtual int ReadRaw(uint8_t* raw, int waitMs) = 0;
  // A new line or a new rate: nothing read before counts.
  void Restart() {
    m_reader.Restart();
    m_carry.clear();
  }

 private:
  ReplyReader m_reader;
  std::vector<uint8_t> m_carry;
};

#ifdef _WIN32

std::wstring DevicePath(const std::string& port) {
  std::wstring w(port.begin(), port.end());
  if (w.rfind(L"\\\\.\\", 0) == 0) return w;
  return L"\\\\.\\" + w;
}

// The open handle of one port and its line settings.
class SerialLine : public LineReader {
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
    Restart();
    return OpenResult::Open;
  }
  void Close() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
  }
  bool IsOpen() const override { return m_handle != INVALID_HANDLE_VALUE; }

  bool SetBaud(int baud) {
    if (m_handle == INVALID_HANDLE_VALUE) return false;
    if (baud == m_baud) return true;
    bool ok = ApplyLineSettings(m_handle, baud);
    m_baud = ok ? baud : 0;
    PurgeComm(m_handle, PURGE_RXCLEAR);  // what came at the old rate is noise
    Restart();
    return ok;
  }
  int Send(const uint8_t* bytes, int length) {
    DWORD written = 0;
    if (!WriteFile(m_handle, bytes, static_cast<DWORD>(length), &written, nullptr)) return 0;
    return static_cast<int>(written);
  }

 private:
  // What has arrived is read at once; when nothing has, one byte is awaited. (Wine does
  // not honour the "return as soon as any byte is there" timeout combination, so reads
  // never rely on it.)
  int ReadRaw(uint8_t* raw, int waitMs) override {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(m_handle, &errors, &status)) return -1;
    DWORD want = 1;
    if (status.cbInQue > 0) {
      want = status.cbInQue < static_cast<DWORD>(kReadChunk) ? status.cbInQue : static_cast<DWORD>(kReadChunk);
      SetTimeouts(0);
    } else {
      if (waitMs <= 0) return 0;
      SetTimeouts(waitMs);
    }
    DWORD n = 0;
    if (!ReadFile(m_handle, raw, want, &n, nullptr)) return -1;
    return static_cast<int>(n);
  }

  // ms == 0: a read takes what is there and returns at once; otherwise it returns when
  // the bytes asked for are in or after ms.
  void SetTimeouts(int ms) {
    if (ms == m_lastTimeout) return;
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = ms == 0 ? MAXDWORD : 0;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = static_cast<DWORD>(ms);
    t.WriteTotalTimeoutMultiplier = 0;
    t.WriteTotalTimeoutConstant = kWriteLimitMs;
    SetCommTimeouts(m_handle, &t);
    m_lastTimeout = ms;
  }

  HANDLE m_handle = INVALID_HANDLE_VALUE;
  int m_lastTimeout = -1;
  int m_baud = 0;
};

#else

class SerialLine : public LineReader {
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
    Restart();
    return OpenResult::Open;
  }
  void Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }
  bool IsOpen() const override { return m_fd >= 0; }

  bool SetBaud(int baud) {
    if (m_fd < 0 || base::LineSpeedOf(baud) == B0) return false;
    if (baud == m_baud) return true;
    struct termios t;
    if (tcgetattr(m_fd, &t) != 0) return false;
    cfsetispeed(&t, base::LineSpeedOf(baud));
    cfsetospeed(&t, base::LineSpeedOf(baud));
    bool ok = tcsetattr(m_fd, TCSANOW, &t) == 0;
    m_baud = ok ? baud : 0;
    tcflush(m_fd, TCIFLUSH);  // what came at the old rate is noise
    Restart();
    return ok;
  }
  int Send(const uint8_t* bytes, int length) {
    int done = 0;
    const int64_t deadline = NowMicros() + int64_t(kWriteLimitMs) * 1000;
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

 private:
  // EIO or a hang-up: the line is gone, nothing more will come.
  int ReadRaw(uint8_t* raw, int waitMs) override {
    const int64_t until = NowMicros() + int64_t(waitMs) * 1000;
    for (;;) {
      ssize_t n = read(m_fd, raw, kReadChunk);
      if (n > 0) return static_cast<int>(n);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) return -1;
      const int64_t left = (until - NowMicros() + 999) / 1000;
      if (left <= 0) return 0;
      struct pollfd p {
        m_fd, POLLIN, 0
      };
      int r = poll(&p, 1, static_cast<int>(left));
      if (r < 0 && errno != EINTR) return -1;
      if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) return -1;
      if (r > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) return -1;
    }
  }

  int m_fd = -1;
  int m_baud = 0;
};

#endif

// A port as its user sees it: open from Open() to Close(). Underneath, the line is
// closed while another program has the port, and the next exchange claims it back.
//
// The hand-over falls between two exchanges, never inside one: once another program
// asks, no new exchange starts (after the first one of a fresh claim); the exchange in
// progress ends by its own timeout, and the line closes after it. An exchange whose
// reply did not come whole (or whose receive never came within one receive timeout)
// leaves the line unfinished: a late reply may still arrive, so whoever holds the port
// next lets the line fall silent first.
//
// The lock guards the state; the line's own reads and writes run without it, on the
// user's thread only, while the state says an exchange runs (so the library's thread,
// which answers other programs, never waits for the line).
class SerialTransport : public Transport {
 public:
  SerialTransport(std::string port, int baud, int receiveTimeoutMs, int64_t discoveryUntilMicros)
      : m_port(std::move(port)),
        m_baud(baud > 0 ? baud : kDefaultBaud),
        m_receiveTimeoutMs(receiveTimeoutMs),
        m_discoveryUntilMicros(discoveryUntilMicros),
        m_ownership(std::make_unique<PortOwnership>(m_port, [this] { return TryLetGo(); })) {}
  ~SerialTransport() override {
    Close();
    m_ownership.reset();
  }

  bool Open() override {
    std::unique_lock<std::mutex> l(m_lock);
    if (m_openForUser) return true;
    return m_openForUser = Attach(l);
  }
  void Close() override {
    {
      std::lock_guard<std::mutex> l(m_lock);
      m_openForUser = false;
      CloseLine();
    }
    m_ownership->Release();
  }
  bool IsOpen() const override { return m_openForUser; }
  const char* Problem() const override { return m_problem.c_str(); }
  bool Busy() const override { return m_busy; }

  void DiscardInput() override {
    std::lock_guard<std::mutex> l(m_lock);
    if (m_line.IsOpen()) m_line.DiscardInput();
  }
  int Send(const uint8_t* bytes, int length) override {
    if (!bytes || length <= 0) return 0;
    std::unique_lock<std::mutex> l(m_lock);
    if (!m_openForUser) return 0;
    if (m_letGoAsked && m_line.IsOpen() && m_exchangesSinceAttach > 0 && !KeptForProbe() && !m_held)
      HandOverNow();  // no new exchange first
    if (!m_line.IsOpen() && !Attach(l)) return 0;
    m_exchange = Exchange::Sending;
    m_sentAt = NowMicros();
    l.unlock();
    int sent = m_line.Send(bytes, length);
    l.lock();
    if (sent <= 0) m_problem = "took no byte of the request within " + std::to_string(kWriteLimitMs) + " ms";
    m_exchange = Exchange::AwaitingReply;
    m_held = false;
    return sent;
  }
  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    std::unique_lock<std::mutex> l(m_lock);
    if (!m_openForUser) return -1;
    if (!m_line.IsOpen()) return 0;  // handed over: the receive came too late after its send
    m_exchange = Exchange::Receiving;
    l.unlock();
    int got = buffer && length > 0 ? m_line.Receive(buffer, length, timeoutMs) : 0;
    l.lock();
    m_replyMayBeLate = !(got > 0 && buffer[got - 1] == protocol::kCr);
    m_exchange = Exchange::None;
    ++m_exchangesSinceAttach;
    if (m_letGoAsked && !KeptForProbe() && !m_held) HandOverNow();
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

  void EndDiscovery() override {
    std::lock_guard<std::mutex> l(m_lock);
    m_discoveryUntilMicros = 0;
    if (m_letGoAsked && m_line.IsOpen() && m_exchange == Exchange::None) HandOverNow();
  }

  void Hold(bool on) override {
    std::lock_guard<std::mutex> l(m_lock);
    m_held = on;
    if (!on && m_letGoAsked && m_line.IsOpen() && m_exchange == Exchange::None && !KeptForProbe()) HandOverNow();
  }

  void LetGo() override {
    {
      std::lock_guard<std::mutex> l(m_lock);
      CloseLine();
    }
    m_ownership->Release();
  }

 private:
  enum class Exchange { None, Quieting, Sending, AwaitingReply, Receiving };

  bool KeptForProbe() const { return NowMicros() < m_discoveryUntilMicros; }

  int ClaimWaitMs() const {
    const int normal = kClaimWaitMs + 2 * m_receiveTimeoutMs;
    const int64_t untilDeadline = (m_discoveryUntilMicros - NowMicros()) / 1000;
    return untilDeadline > normal ? static_cast<int>(untilDeadline) : normal;
  }

  // Claims the port and opens the line; l is held, and let go while the claim waits.
  bool Attach(std::unique_lock<std::mutex>& l) {
    if (NowMicros() < m_busyUntil) return false;  // asked a moment ago: m_problem and m_busy say why
    m_busy = false;
    const int waitMs = ClaimWaitMs();
    m_letGoAsked = false;
    m_attaching = true;  // a request to let go that comes meanwhile waits for the first exchange
    l.unlock();
    const PortOwnership::Claimed claimed = m_ownership->Claim(waitMs);
    l.lock();
    m_attaching = false;
    if (claimed == PortOwnership::Claimed::Busy || claimed == PortOwnership::Claimed::Unavailable) {
      m_problem = m_ownership->Problem();
      m_busy = true;
      // One operation's attempts wait once, not each: the holder that did not let go
      // now will not in the next moment either.
      if (claimed == PortOwnership::Claimed::Busy) m_busyUntil = NowMicros() + int64_t(waitMs) * 1000;
      return false;
    }
    OpenResult r = m_line.Open(m_port, m_baud);
    if (r != OpenResult::Open) {
      m_problem = r == OpenResult::NotSerial ? "is no serial port (not a communications device): skipped"
                  : r == OpenResult::Busy    ? "is busy (held by another program)"
                                             : "cannot be opened";
      m_busy = r == OpenResult::Busy;
      l.unlock();
      m_ownership->Release();
      l.lock();
      return false;
    }
    m_exchangesSinceAttach = 0;
    m_attachedAt = NowMicros();
    m_replyMayBeLate = false;
    if (claimed == PortOwnership::Claimed::YesUnfinished) {
      // The last holder died or left a reply on its way: it must not become ours.
      m_exchange = Exchange::Quieting;
      l.unlock();
      m_line.Quiet(m_receiveTimeoutMs);
      l.lock();
      m_exchange = Exchange::None;
    }
    return true;
  }

  // Closes the line; a reply that may still come is the next holder's to wait out.
  void CloseLine() {
    if (!m_line.IsOpen()) return;
    if (m_replyMayBeLate || m_exchange == Exchange::AwaitingReply) m_ownership->MarkUnfinished();
    m_line.Close();
    m_exchange = Exchange::None;
  }

  // Between two exchanges, when another program has asked for the port.
  void HandOverNow() {
    CloseLine();
    ++m_handOvers;
    m_ownership->LetGoDone();
  }

  // The library's thread asks (another program wants the port): 0 when the line is
  // closed now, else when to ask again (an exchange that ends closes it by itself).
  int TryLetGo() {
    std::lock_guard<std::mutex> l(m_lock);
    m_letGoAsked = true;
    if (m_attaching) return kFirstExchangeGraceMs;  // claimed, not yet open: its first exchange comes first
    if (!m_line.IsOpen()) return 0;
    if (m_held) return m_receiveTimeoutMs > 0 ? m_receiveTimeoutMs : 1;  // a resync and its request are one
    const int64_t now = NowMicros();
    if (KeptForProbe()) return kProbeAskAgainMs;  // a probe is one sequence: the port goes when it ends
    int64_t waitMicros = 0;
    if (m_exchange == Exchange::AwaitingReply)
      waitMicros = m_sentAt + int64_t(m_receiveTimeoutMs) * 1000 - now;  // its receive may still come
    else if (m_exchange != Exchange::None)
      waitMicros = int64_t(m_receiveTimeoutMs) * 1000;  // it ends by its own timeout
    else if (m_exchangesSinceAttach == 0)
      waitMicros = m_attachedAt + int64_t(kFirstExchangeGraceMs) * 1000 - now;
    if (waitMicros > 0) return static_cast<int>((waitMicros + 999) / 1000);
    CloseLine();
    ++m_handOvers;
    return 0;
  }

  std::string m_port;
  int m_baud;
  int m_receiveTimeoutMs;
  int64_t m_discoveryUntilMicros;  // discovery's deadline: claims wait until then, the port is kept
  std::mutex m_lock;
  SerialLine m_line;
  bool m_openForUser = false;  // Open() .. Close(); the line itself is closed while another program has the port
  Exchange m_exchange = Exchange::None;
  int64_t m_sentAt = 0;
  bool m_replyMayBeLate = false;  // the last receive ended without a whole reply
  bool m_letGoAsked = false;      // another program waits for the port
  bool m_attaching = false;       // between the claim and the open line
  bool m_held = false;            // kept until the next request is written (Hold)
  int m_exchangesSinceAttach = 0;
  int64_t m_attachedAt = 0;
  int64_t m_busyUntil = 0;
  bool m_busy = false;  // the last attach failed: the port is held by somebody else
  int m_handOvers = 0;
  std::string m_problem = "cannot be opened";
  std::unique_ptr<PortOwnership> m_ownership;
};

}  // namespace

std::unique_ptr<Transport> MakeSerialTransport(const std::string& port, int baud, int receiveTimeoutMs,
                                               int64_t discoveryUntilMicros) {
  return std::make_unique<SerialTransport>(port, baud, receiveTimeoutMs, discoveryUntilMicros);
}

}  // namespace sensilink
