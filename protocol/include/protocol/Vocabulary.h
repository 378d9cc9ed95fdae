// The controller's command vocabulary, the one definition that the program's own exchanges
// (controller/), the touch library (sensilink/) and the simulated firmware (sim/) share:
// the frame bytes, the parameter words the system reads and writes by number, and the
// report IDs of the HID modes. Header only, below every other layer.
#pragma once

namespace protocol {

// Every request and reply is SOH, two command letters or the reply's text, CR.
constexpr char kSoh = 0x01;
constexpr char kCr = 0x0D;

// The controller's parameter block: words 0..99, each 16 bits.
constexpr int kWordCount = 100;

// Parameter words with a meaning of their own.
constexpr int kReportModeWord = 51;        // 0 drawing, 1 button
constexpr int kRightClickCountWord = 53;   // automatic right click time
constexpr int kDisplayNumberWord = 55;     // the display the panel is mapped to
constexpr int kRightClickEnableWord = 56;  // automatic right click: 0 off, 1 on
constexpr int kSenseLevelWord = 62;        // sensitivity
constexpr int kReportIdWord = 69;          // HID mode: kReportIdMouse or kReportIdDigitizer
constexpr int kRightEdgeWord = 70;         // edge compensation, signed
constexpr int kLeftEdgeWord = 71;
constexpr int kBottomEdgeWord = 72;
constexpr int kTopEdgeWord = 73;

// Report IDs (word kReportIdWord), also the library's automatic HID mode setting.
constexpr int kReportIdMouse = 2;
constexpr int kReportIdDigitizer = 3;

}  // namespace protocol
