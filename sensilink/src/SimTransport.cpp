// The simulated line: requests go straight into the firmware model; its replies wait
// in a queue until their delay has passed, as they would on a wire.
#include <deque>

#include "Platform.h"
#include "Transport.h"
#include "protocol/Vocabulary.h"
#include "touchsim/FirmwareModel.h"

namespace sensilink {

namespace {

class SimTransport : public Transport {
 public:
  explicit SimTransport(std::shared_ptr<touchsim::Controller> c) : controller_(std::move(c)) {}

  bool Open() override {
    if (controller_->GetFaults().unplugged) return false;
    if (!open_) {
      open_ = true;
      pending_.clear();
      controller_->DiscardInput();
    }
    return true;
  }
  void Close() override {
    open_ = false;
    pending_.clear();
  }
  bool IsOpen() const override { return open_; }
  void DiscardInput() override {
    int64_t now = NowMicros();
    while (!pending_.empty() && pending_.front().due <= now) pending_.pop_front();
  }

  int Send(const uint8_t* bytes, int length) override {
    if (!open_ || length <= 0 || !bytes) return 0;
    if (controller_->GetFaults().unplugged) return 0;
    std::string reply = controller_->Feed(bytes, static_cast<size_t>(length));
    if (!reply.empty()) {
      int64_t due = NowMicros() + int64_t(controller_->ReplyDelayMs()) * 1000;
      for (char c : reply) pending_.push_back({due, static_cast<uint8_t>(c)});
    }
    return length;
  }

  int Receive(uint8_t* buffer, int length, int timeoutMs) override {
    if (!open_) return -1;
    if (!buffer || length <= 0) return 0;
    const int64_t deadline = NowMicros() + int64_t(timeoutMs) * 1000;
    int got = 0;
    for (;;) {
      if (controller_->GetFaults().unplugged) return got > 0 ? got : -1;
      int64_t now = NowMicros();
      while (got < length && !pending_.empty() && pending_.front().due <= now) {
        uint8_t b = pending_.front().byte;
        pending_.pop_front();
        buffer[got++] = b;
        if (b == protocol::kCr) return got;
      }
      if (got >= length || now >= deadline) return got;
      // Sleep until the next byte is due or the time is up.
      int64_t wake = deadline;
      if (!pending_.empty() && pending_.front().due < wake) wake = pending_.front().due;
      int64_t waitMs = (wake - now + 999) / 1000;
      SleepMillis(static_cast<int>(waitMs > 0 ? waitMs : 1));
    }
  }

  std::string Where() const override { return "sim " + controller_->Name(); }

 private:
  struct Pending {
    int64_t due;
    uint8_t byte;
  };
  std::shared_ptr<touchsim::Controller> controller_;
  std::deque<Pending> pending_;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<Transport> MakeSimTransport(std::shared_ptr<touchsim::Controller> controller) {
  return std::make_unique<SimTransport>(std::move(controller));
}

}  // namespace sensilink
