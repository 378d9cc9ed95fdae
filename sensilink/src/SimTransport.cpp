// The simulated line: requests go straight into the firmware model; its replies wait
// in a queue until their delay has passed, as they would on a wire, and are read as a
// serial port's are (past any touch report between them).
#include <deque>

#include "Platform.h"
#include "ReplyReader.h"
#include "Transport.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink {

namespace {

class SimTransport : public Transport {
 public:
  explicit SimTransport(std::shared_ptr<touchsim::Controller> c) : m_controller(std::move(c)) {}

  bool Open() override {
    if (m_controller->GetFaults().unplugged) return false;
    if (!m_open) {
      m_open = true;
      m_pending.clear();
      m_reader.Restart();
      m_controller->DiscardInput();
    }
    return true;
  }
  void Close() override {
    m_open = false;
    m_pending.clear();
  }
  bool IsOpen() const override { return m_open; }
  void DiscardInput() override {
    int64_t now = NowMicros();
    while (!m_pending.empty() && m_pending.front().due <= now) {
      m_reader.Skip(&m_pending.front().byte, 1);
      m_pending.pop_front();
    }
  }

  int Send(const uint8_t* bytes, int length) override {
    if (!m_open || length <= 0 || !bytes) return 0;
    if (m_controller->GetFaults().unplugged) return 0;
    std::string reply = m_controller->Feed(bytes, static_cast<size_t>(length));
    if (!reply.empty()) {
      int64_t due = NowMicros() + int64_t(m_controller->ReplyDelayMs()) * 1000;
      for (char c : reply) m_pending.push_back({due, static_cast<uint8_t>(c)});
    }
    return length;
  }

  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    if (!m_open) return -1;
    if (!buffer || length <= 0) return 0;
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    for (;;) {
      if (m_controller->GetFaults().unplugged) return got > 0 ? got : -1;
      int64_t now = NowMicros();
      bool complete = false;
      while (got < length && !complete && !m_pending.empty() && m_pending.front().due <= now) {
        m_reader.Take(&m_pending.front().byte, 1, buffer, length, got, complete);
        m_pending.pop_front();
      }
      if (complete) return got;
      if (got >= length || now >= deadline) return got;
      // Sleep until the next byte is due or the time is up.
      int64_t wake = deadline;
      if (!m_pending.empty() && m_pending.front().due < wake) wake = m_pending.front().due;
      int64_t waitMs = (wake - now + 999) / 1000;
      SleepMillis(static_cast<int>(waitMs > 0 ? waitMs : 1));
    }
  }

  std::string Where() const override { return "sim " + m_controller->Name(); }

 private:
  struct Pending {
    int64_t due;
    uint8_t byte;
  };
  std::shared_ptr<touchsim::Controller> m_controller;
  std::deque<Pending> m_pending;
  ReplyReader m_reader;
  bool m_open = false;
};

}  // namespace

std::unique_ptr<Transport> MakeSimTransport(std::shared_ptr<touchsim::Controller> controller) {
  return std::make_unique<SimTransport>(std::move(controller));
}

}  // namespace sensilink
