// Controllers on the system's HID stack: an exchange's request frame goes out in the
// vendor collection's feature report 1, and the reply is polled from the same report
// until it is ready or the receive timeout passes (protocol/HidInterface.h). The device
// is shared with the other programs (Windows opens HID devices shared); a named mutex
// for the device keeps one program's exchange whole while another's waits, as a serial
// port's hand-over does.
#include <functional>
#include <string>

#include "Transport.h"

#ifdef _WIN32
#include <windows.h>
#include "base/SystemHid.h"

#include "Platform.h"
#include "protocol/HidInterface.h"
#endif

namespace sensilink {

#ifdef _WIN32

namespace {

// Between two polls of the reply: the controller answers within a few milliseconds.
constexpr int kPollPauseMs = 1;
// How long an exchange waits for another program's exchange on the same device to end,
// besides the receive timeout.
constexpr int kExchangeWaitMs = 500;

// A device that left: Windows says it is not connected; Wine refuses the handle.
bool MeansGone(DWORD error) {
  return error == ERROR_DEVICE_NOT_CONNECTED || error == ERROR_ACCESS_DENIED || error == ERROR_FILE_NOT_FOUND ||
         error == ERROR_INVALID_HANDLE || error == ERROR_BAD_COMMAND || error == ERROR_DEV_NOT_EXIST ||
         error == ERROR_OPERATION_ABORTED;
}

class HidTransport : public Transport {
 public:
  HidTransport(std::string path, std::string where, int receiveTimeoutMs, std::function<void(const std::string&)> note)
      : m_path(std::move(path)),
        m_where(std::move(where)),
        m_receiveTimeoutMs(receiveTimeoutMs),
        m_note(std::move(note)) {}
  ~HidTransport() override {
    Close();
    if (m_exchange) CloseHandle(m_exchange);
  }

  bool Open() override {
    if (IsOpen()) return true;
    m_handle = CreateFileW(Wide(m_path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
      m_problem = "cannot be opened (error " + std::to_string(GetLastError()) + "): the controller has left";
      return false;
    }
    if (!m_exchange) m_exchange = CreateMutexW(nullptr, FALSE, Wide("Local\\sensilink-" + m_where).c_str());
    m_pending.clear();
    return true;
  }
  void Close() override {
    EndExchange();
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    m_pending.clear();
  }
  bool IsOpen() const override { return m_handle != INVALID_HANDLE_VALUE; }
  const char* Problem() const override { return m_problem.c_str(); }
  // A reply nobody read is dropped by the controller itself at the next request.
  void DiscardInput() override { m_pending.clear(); }

  int Send(const uint8_t* bytes, int length) override {
    if (!IsOpen() || !bytes || length <= 0) return 0;
    uint8_t report[protocol::kHidExchangeReportBytes];
    if (!protocol::HidPackRequest(bytes, static_cast<size_t>(length), report)) {
      m_problem = "a frame of " + std::to_string(length) + " bytes does not fit the HID report (at most " +
                  std::to_string(protocol::kHidMaxFrameBytes) + ")";
      return 0;
    }
    BeginExchange();
    m_pending.clear();
    if (!HidD_SetFeature(m_handle, report, sizeof report)) {
      Failed("the request was not taken", GetLastError());
      EndExchange();
      return 0;
    }
    return length;
  }

  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    if (!IsOpen()) return -1;
    if (!buffer || length <= 0) return 0;
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    bool errorNoted = false, malformedNoted = false;
    while (m_pending.empty()) {
      uint8_t report[protocol::kHidExchangeReportBytes] = {protocol::kHidExchangeReportId};
      if (!HidD_GetFeature(m_handle, report, sizeof report)) {
        const DWORD error = GetLastError();
        if (MeansGone(error)) {
          Failed("the reply cannot be read", error);
          return -1;
        }
        if (!errorNoted) Note("reading the reply failed (error " + std::to_string(error) + ")");
        errorNoted = true;
      } else {
        const uint8_t* frame = nullptr;
        size_t m = 0;
        const protocol::HidReplyState state = protocol::HidUnpackReply(report, sizeof report, &frame, &m);
        if (state == protocol::kHidReplyReady) m_pending.assign(frame, frame + m);
        if (state == protocol::kHidReplyMalformed && !malformedNoted)
          Note("reply report dropped: it says " + std::to_string(report[1]) + " bytes, the report holds at most " +
               std::to_string(protocol::kHidMaxFrameBytes));
        malformedNoted = malformedNoted || state == protocol::kHidReplyMalformed;
      }
      if (!m_pending.empty() || NowMicros() >= deadline) break;
      SleepMillis(kPollPauseMs);
    }
    int got = 0;
    bool complete = false;
    while (got < length && !complete && !m_pending.empty()) {
      buffer[got++] = static_cast<uint8_t>(m_pending.front());
      complete = m_pending.front() == '\r';
      m_pending.erase(0, 1);
    }
    if (m_pending.empty()) EndExchange();
    return got;
  }

  std::string Where() const override { return m_where; }

 private:
  void Note(const std::string& text) {
    if (m_note) m_note(text);
  }
  void Failed(const std::string& what, DWORD error) {
    m_problem = what + " (error " + std::to_string(error) + ")";
    if (MeansGone(error)) {
      m_problem += ": the controller has left";
      Close();
    }
    Note(m_problem);
  }
  // Waits for another program's exchange on the device to end (bounded: a program that
  // sent and never read must not stop the others); an owner that died leaves it to us.
  void BeginExchange() {
    if (m_holding || !m_exchange) return;
    const DWORD r = WaitForSingleObject(m_exchange, static_cast<DWORD>(m_receiveTimeoutMs + kExchangeWaitMs));
    m_holding = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
    if (!m_holding) Note("another program's exchange did not end within its time: sent all the same");
  }
  void EndExchange() {
    if (m_holding) ReleaseMutex(m_exchange);
    m_holding = false;
  }

  std::string m_path, m_where;
  int m_receiveTimeoutMs;
  std::function<void(const std::string&)> m_note;
  HANDLE m_handle = INVALID_HANDLE_VALUE;
  HANDLE m_exchange = nullptr;
  bool m_holding = false;
  std::string m_pending;  // reply bytes not handed out yet
  std::string m_problem = "cannot be opened";
};

}  // namespace

std::unique_ptr<Transport> MakeHidTransport(const std::string& path, const std::string& where, int receiveTimeoutMs,
                                            std::function<void(const std::string&)> note) {
  return std::make_unique<HidTransport>(path, where, receiveTimeoutMs, std::move(note));
}

#else

std::unique_ptr<Transport> MakeHidTransport(const std::string&, const std::string&, int,
                                            std::function<void(const std::string&)>) {
  return nullptr;  // no HID stack here: FindHidControllers finds nothing
}

#endif

}  // namespace sensilink
