// Controllers on serial ports: 115200 baud, 8 data bits, no parity, one stop bit, no
// flow control. Every read is bounded by the caller's timeout and ends at the CR that
// closes a reply.
#include "Platform.h"
#include "Transport.h"
#include "protocol/Vocabulary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace sensilink {

namespace {

#ifdef _WIN32

std::wstring DevicePath(const std::string& port) {
  std::wstring w(port.begin(), port.end());
  if (w.rfind(L"\\\\.\\", 0) == 0) return w;
  return L"\\\\.\\" + w;
}

class SerialTransport : public Transport {
 public:
  explicit SerialTransport(std::string port) : port_(std::move(port)) {}
  ~SerialTransport() override { Close(); }

  bool Open() override {
    if (handle_ != INVALID_HANDLE_VALUE) return true;
    handle_ = CreateFileW(DevicePath(port_).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    SetupComm(handle_, 1024, 1024);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(handle_, &dcb)) {
      dcb.BaudRate = CBR_115200;
      dcb.ByteSize = 8;
      dcb.Parity = NOPARITY;
      dcb.StopBits = ONESTOPBIT;
      dcb.fBinary = TRUE;
      dcb.fParity = FALSE;
      dcb.fOutxCtsFlow = FALSE;
      dcb.fOutxDsrFlow = FALSE;
      dcb.fDtrControl = DTR_CONTROL_ENABLE;
      dcb.fRtsControl = RTS_CONTROL_ENABLE;
      dcb.fDsrSensitivity = FALSE;
      dcb.fOutX = FALSE;
      dcb.fInX = FALSE;
      dcb.fNull = FALSE;
      dcb.fAbortOnError = FALSE;
      SetCommState(handle_, &dcb);  // a pseudo-terminal refuses some of this; carry on
    }
    lastTimeout_ = -1;
    SetTimeouts(0);  // also bounds every write from the start
    PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return true;
  }
  void Close() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
  void DiscardInput() override {
    if (handle_ != INVALID_HANDLE_VALUE) PurgeComm(handle_, PURGE_RXCLEAR);
  }

  int Send(const uint8_t* bytes, int length) override {
    if (handle_ == INVALID_HANDLE_VALUE || !bytes || length <= 0) return 0;
    DWORD written = 0;
    if (!WriteFile(handle_, bytes, static_cast<DWORD>(length), &written, nullptr)) return 0;
    return static_cast<int>(written);
  }

  // What has arrived is read at once; when nothing is there, one byte is awaited for
  // at most the time that is left. (Wine does not honour the "return as soon as any
  // byte is there" timeout combination, so the receive never relies on it.)
  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    if (handle_ == INVALID_HANDLE_VALUE) return -1;
    if (!buffer || length <= 0) return 0;
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    while (got < length) {
      DWORD errors = 0;
      COMSTAT status{};
      if (!ClearCommError(handle_, &errors, &status)) return got > 0 ? got : -1;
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
      if (!ReadFile(handle_, buffer + got, want, &n, nullptr)) return got > 0 ? got : -1;
      if (n == 0 && status.cbInQue == 0) break;  // waited the time out
      for (DWORD i = 0; i < n; ++i)
        if (buffer[got + static_cast<int>(i)] == protocol::kCr) return got + static_cast<int>(i) + 1;
      got += static_cast<int>(n);
    }
    return got;
  }
  std::string Where() const override { return port_; }

 private:
  // ms == 0: a read takes what is there and returns at once; otherwise it returns when
  // the bytes asked for are in or after ms.
  void SetTimeouts(int ms) {
    if (ms == lastTimeout_) return;
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = ms == 0 ? MAXDWORD : 0;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = static_cast<DWORD>(ms);
    t.WriteTotalTimeoutMultiplier = 0;
    t.WriteTotalTimeoutConstant = 500;
    SetCommTimeouts(handle_, &t);
    lastTimeout_ = ms;
  }

  std::string port_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  int lastTimeout_ = -1;
};

#else

class SerialTransport : public Transport {
 public:
  explicit SerialTransport(std::string port) : port_(std::move(port)) {}
  ~SerialTransport() override { Close(); }

  bool Open() override {
    if (fd_ >= 0) return true;
    fd_ = open(port_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct termios t;
    if (tcgetattr(fd_, &t) != 0) {  // not a terminal
      Close();
      return false;
    }
    cfmakeraw(&t);
    cfsetispeed(&t, B115200);
    cfsetospeed(&t, B115200);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &t);
    tcflush(fd_, TCIOFLUSH);
    return true;
  }
  void Close() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool IsOpen() const override { return fd_ >= 0; }
  void DiscardInput() override {
    if (fd_ < 0) return;
    tcflush(fd_, TCIFLUSH);
    uint8_t scratch[256];
    while (read(fd_, scratch, sizeof scratch) > 0) {
    }
  }

  int Send(const uint8_t* bytes, int length) override {
    if (fd_ < 0 || !bytes || length <= 0) return 0;
    int done = 0;
    const int64_t deadline = NowMicros() + 500 * 1000;
    while (done < length) {
      ssize_t n = write(fd_, bytes + done, static_cast<size_t>(length - done));
      if (n > 0) {
        done += static_cast<int>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
      if (NowMicros() >= deadline) break;
      struct pollfd p{fd_, POLLOUT, 0};
      poll(&p, 1, 10);
    }
    return done;
  }

  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    if (fd_ < 0) return -1;
    if (!buffer || length <= 0) return 0;
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    while (got < length) {
      ssize_t n = read(fd_, buffer + got, static_cast<size_t>(length - got));
      if (n > 0) {
        for (ssize_t i = 0; i < n; ++i)
          if (buffer[got + i] == protocol::kCr) return got + static_cast<int>(i) + 1;
        got += static_cast<int>(n);
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        // EOF or EIO: the other side of the line is gone.
        if (n < 0) return got > 0 ? got : -1;
      }
      int64_t left = (deadline - NowMicros() + 999) / 1000;
      if (left <= 0) break;
      struct pollfd p{fd_, POLLIN, 0};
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
  std::string Where() const override { return port_; }

 private:
  std::string port_;
  int fd_ = -1;
};

#endif

}  // namespace

std::unique_ptr<Transport> MakeSerialTransport(const std::string& port) {
  return std::make_unique<SerialTransport>(port);
}

}  // namespace sensilink
