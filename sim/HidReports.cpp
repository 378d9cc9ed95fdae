#include "touchsim/HidReports.h"

#include "protocol/HidInterface.h"
#include "protocol/Vocabulary.h"
#include "touchsim/HidBridge.h"

namespace touchsim {

namespace {

void PutLittleEndian16(std::string& bytes, size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

bool KnownKind(uint8_t kind) { return kind == kBridgeRequest || kind == kBridgeReply || kind == kBridgeInputReport; }

}  // namespace

std::string HidInputReport(const protocol::TouchReport& report, uint16_t reportIdWord) {
  const int x = protocol::ClampPanel(report.x), y = protocol::ClampPanel(report.y);
  if (reportIdWord == protocol::kReportIdMouse) {
    std::string bytes(protocol::kHidMouseReportLength, '\0');
    bytes[0] = static_cast<char>(protocol::kHidMouseReportId);
    if (report.touching)
      bytes[protocol::kHidMouseButtonsAt] =
          static_cast<char>(report.rightButton ? protocol::kHidMouseRight : protocol::kHidMouseLeft);
    PutLittleEndian16(bytes, protocol::kHidMouseXAt, x);
    PutLittleEndian16(bytes, protocol::kHidMouseYAt, y);
    return bytes;
  }
  std::string bytes(protocol::kHidDigitizerReportLength, '\0');
  bytes[0] = static_cast<char>(protocol::kHidDigitizerReportId);
  if (report.touching) bytes[protocol::kHidDigitizerStateAt] = protocol::kHidTipSwitch | protocol::kHidInRange;
  bytes[protocol::kHidDigitizerContactAt] = 0;  // one contact
  PutLittleEndian16(bytes, protocol::kHidDigitizerXAt, x);
  PutLittleEndian16(bytes, protocol::kHidDigitizerYAt, y);
  return bytes;
}

std::string BridgeMessage(uint8_t kind, const std::string& payload) {
  const size_t length = payload.size() < kBridgeMaxPayload ? payload.size() : kBridgeMaxPayload;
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
      ++at;
      continue;
    }
    const size_t whole = kBridgeHeaderLength + static_cast<uint8_t>(m_buffer[at + 1]);
    if (m_buffer.size() - at < whole) break;
    messages.push_back({kind, m_buffer.substr(at + kBridgeHeaderLength, whole - kBridgeHeaderLength)});
    at += whole;
  }
  m_buffer.erase(0, at);
  return messages;
}

}  // namespace touchsim
