// A HID controller's side of touchsim's channel to the virtual HID controller's driver
// (touchsim/HidBridge.h): its touches as HID input reports (protocol/HidInterface.h),
// and the channel's messages.
#ifndef TOUCHSIM_HIDREPORTS_H
#define TOUCHSIM_HIDREPORTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/TouchReport.h"

namespace touchsim {

// Turns the model's touch reports into the HID input reports a controller sends for
// them: the mouse's (report 2) when the report ID word says so, else the digitizer's
// (report 3); after it, on the vendor collection, report 5 when a contact went down or
// lifted.
class HidReporter {
 public:
  std::vector<std::string> Reports(const protocol::TouchReport& report, uint16_t reportIdWord);
  void Reset() { m_touching = false; }

 private:
  bool m_touching = false;
};

// One channel message: kind, length, payload (at most kBridgeMaxPayload bytes; the rest
// is cut off).
std::string BridgeMessage(uint8_t kind, const std::string& payload);

// Cuts the channel's bytes into messages, whatever pieces they come in. Bytes that
// cannot start a message are skipped.
class BridgeReader {
 public:
  struct Message {
    uint8_t kind;
    std::string payload;
  };
  std::vector<Message> Take(const uint8_t* data, size_t length);
  void Reset() { m_buffer.clear(); }

 private:
  std::string m_buffer;
};

}  // namespace touchsim

#endif
