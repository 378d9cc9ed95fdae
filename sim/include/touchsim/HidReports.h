// A HID controller's side of touchsim's channel to the virtual HID controller's driver
// (touchsim/HidBridge.h): its touches as HID input reports, and the channel's messages.
#ifndef TOUCHSIM_HIDREPORTS_H
#define TOUCHSIM_HIDREPORTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/TouchReport.h"

namespace touchsim {

// The input report a touch report becomes, as the report ID word says: the mouse's
// (report 2) or, for any other value, the digitizer's (report 3).
std::string HidInputReport(const protocol::TouchReport& report, uint16_t reportIdWord);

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
