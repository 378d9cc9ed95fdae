/*
 * Translates touch reports into HID input reports, and packs and unpacks the messages that carry
 * bytes over the bridge. The reporter remembers whether the last report was touching, so one
 * object has to see a contact's reports in order. The bridge reader likewise keeps unfinished
 * bytes between calls, so a stream can be handed over in pieces of any size.
 */
#include "touchsim/HidReports.h"

#include "protocol/HidInterface.h"
#include "protocol/Vocabulary.h"
#include "touchsim/HidBridge.h"

namespace touchsim {

namespace {

bool KnownKind(uint8_t kind) { return kind == kBridgeRequest || kind == kBridgeReply || kind == kBridgeInputReport; }

std::string Bytes(const uint8_t* data, size_t length) {
  return std::string(reinterpret_cast<const char*>(data), length);
}

}  // namespace

// The id word is looked at on each call, so the format can change even during a contact.
std::vector<std::string> HidReporter::Reports(const protocol::TouchReport& report, uint16_t reportIdWord) {
  std::vector<std::string> reports;
  if (reportIdWord == protocol::kReportIdMouse) {
    uint8_t mouse[protocol::kHidMouseReportBytes];
    const int buttons = !report.touching ? 0 : report.rightButton ? protocol::kHidMouseRight : protocol::kHidMouseLeft;
    protocol::HidPackMouseReport(buttons, report.x, report.y, mouse);
    reports.push_back(Bytes(mouse, sizeof mouse));
  } else {
    uint8_t touch[protocol::kHidTouchReportBytes];
    const int state = report.touching ? protocol::kHidTipSwitch | protocol::kHidInRange : 0;
    protocol::HidPackTouchReport(state, 0, report.x, report.y, touch);
    reports.push_back(Bytes(touch, sizeof touch));
  }
  // An event goes out only when the touch state changes, after the position report: a press gives
  // two reports, a further move one, the release two.
  if (report.touching != m_touching) {
    const uint8_t event[protocol::kHidContactEventReportBytes] = {protocol::kHidContactEventReportId,
                                                                  static_cast<uint8_t>(report.touching ? 1 : 0)};
    reports.push_back(Bytes(event, sizeof event));
    m_touching = report.touching;
  }
  return reports;
}

// The length byte counts the payload after the cut; counting the full payload would make the
// reader swallow part of the next message.
std::string BridgeMessage(uint8_t kind, const std::string& payload) {
  const size_t length = payload.size() < size_t{kBridgeMaxPayload} ? payload.size() : size_t{kBridgeMaxPayload};
  std::string message;
  message += static_cast<char>(kind);
  message += static_cast<char>(length);
  message.append(payload, 0, length);
  return message;
}

std::vector<BridgeReader::Message> BridgeReader::Take(const uint8_t* data, size_t length) {
  m_buffer.append(reinterpret_cast<const char*>(data), length);
  std::vector<Message> messages;
  size_t at = 0;
  while (m_buffer.size() - at >= kBridgeHeaderLength) {
    const auto kind = static_cast<uint8_t>(m_buffer[at]);
    if (!KnownKind(kind)) {
      // Moves on a single byte, so the reader finds its place again at the next byte that looks
      // like a known kind.
      ++at;
      continue;
    }
    // The cast matters where char is signed: a length byte of 200 would otherwise turn negative.
    const size_t whole = kBridgeHeaderLength + static_cast<uint8_t>(m_buffer[at + 1]);
    // The message is incomplete; its bytes stay in m_buffer for the next call.
    if (m_buffer.size() - at < whole) break;
    messages.push_back({kind, m_buffer.substr(at + kBridgeHeaderLength, whole - kBridgeHeaderLength)});
    at += whole;
  }
  m_buffer.erase(0, at);
  return messages;
}

}  // namespace touchsim
