// The controller's touch report and how a reader tells it from a command reply on the
// same line. Header only: the firmware model writes reports, the library reads them.
//
// A report is 5 bytes. The first has bit 7 set and carries the contact state; the other
// four have bit 7 clear and carry X and Y, 7 bits a byte, low part first, in panel units
// 0..kPanelMax (the units of the linearization table):
//
//   byte 0   1 0 0 0 0 0 R T     T: touching, R: right button
//   byte 1   0 x6 .. x0          X bits 0..6
//   byte 2   0 0 0 x11 .. x7     X bits 7..11
//   byte 3   0 y6 .. y0
//   byte 4   0 0 0 y11 .. y7
//
// Replies are 7-bit frames (SOH .. CR), so a byte with bit 7 set always starts a report
// and a reader resynchronises on it: a report cut short by such a byte is dropped whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace protocol {

constexpr int kPanelMax = 4095;
constexpr int kTouchReportLength = 5;
constexpr uint8_t kReportStartBit = 0x80;
constexpr uint8_t kReportTouching = 0x01;
constexpr uint8_t kReportRightButton = 0x02;
constexpr int kTouchReportPeriodMs = 10;  // while a contact is down

struct TouchReport {
  bool touching = false;     // false: the contact was lifted (the report gives where)
  bool rightButton = false;  // the controller's automatic right click
  int x = 0, y = 0;          // panel units, 0..kPanelMax
  bool operator==(const TouchReport& o) const {
    return touching == o.touching && rightButton == o.rightButton && x == o.x && y == o.y;
  }
};

inline bool IsReportStart(uint8_t byte) { return (byte & kReportStartBit) != 0; }

inline int ClampPanel(int value) { return value < 0 ? 0 : value > kPanelMax ? kPanelMax : value; }

inline std::array<uint8_t, kTouchReportLength> EncodeTouchReport(const TouchReport& report) {
  const int x = ClampPanel(report.x), y = ClampPanel(report.y);
  uint8_t state = kReportStartBit;
  if (report.touching) state |= kReportTouching;
  if (report.rightButton) state |= kReportRightButton;
  return {state, static_cast<uint8_t>(x & 0x7F), static_cast<uint8_t>((x >> 7) & 0x1F), static_cast<uint8_t>(y & 0x7F),
          static_cast<uint8_t>((y >> 7) & 0x1F)};
}

inline std::string EncodeTouchReportBytes(const TouchReport& report) {
  const auto bytes = EncodeTouchReport(report);
  return std::string(bytes.begin(), bytes.end());
}

// Splits a line's bytes into touch reports and reply bytes, byte by byte, so that a
// report falling inside a reply leaves the reply whole.
class LineSplitter {
 public:
  enum class Kind { Nothing, Report, ReplyByte };
  struct Result {
    Kind kind = Kind::Nothing;
    TouchReport report;  // for Kind::Report
    uint8_t byte = 0;    // for Kind::ReplyByte
  };

  Result Take(uint8_t byte) {
    Result result;
    if (IsReportStart(byte)) {
      if (m_have > 0) ++m_torn;  // the report before was cut short
      m_bytes[0] = byte;
      m_have = 1;
      return result;
    }
    if (m_have == 0) {
      result.kind = Kind::ReplyByte;
      result.byte = byte;
      return result;
    }
    m_bytes[m_have++] = byte;
    if (m_have < kTouchReportLength) return result;
    m_have = 0;
    if ((m_bytes[2] & 0x60) != 0 || (m_bytes[4] & 0x60) != 0) {  // beyond 12 bits: not ours
      ++m_torn;
      return result;
    }
    result.kind = Kind::Report;
    result.report.touching = (m_bytes[0] & kReportTouching) != 0;
    result.report.rightButton = (m_bytes[0] & kReportRightButton) != 0;
    result.report.x = m_bytes[1] | (m_bytes[2] << 7);
    result.report.y = m_bytes[3] | (m_bytes[4] << 7);
    return result;
  }

  // A report is half read (its remaining bytes are still to come).
  bool InReport() const { return m_have > 0; }
  // How many bytes the half-read report still lacks (0: none begun).
  int ReportBytesToCome() const { return m_have > 0 ? kTouchReportLength - m_have : 0; }
  // Forgets a half-read report (the line was reopened).
  void Reset() { m_have = 0; }
  // Reports dropped because they were cut short or malformed, since the start.
  unsigned long TornCount() const { return m_torn; }

 private:
  std::array<uint8_t, kTouchReportLength> m_bytes{};
  int m_have = 0;
  unsigned long m_torn = 0;
};

}  // namespace protocol
