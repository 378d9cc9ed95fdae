// A HID controller's touches as HID input reports, and the messages of the virtual HID
// controller's channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/TouchReport.h"
#include "touchsim/HidBridge.h"
#include "touchsim/HidReports.h"

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b);
    out += (out.empty() ? "" : " ") + std::string(text);
  }
  return out;
}

protocol::TouchReport Touch(bool touching, bool right, int x, int y) {
  protocol::TouchReport r;
  r.touching = touching;
  r.rightButton = right;
  r.x = x;
  r.y = y;
  return r;
}

}  // namespace

// A contact's reports in each mode: the mode's report with the position little-endian,
// then report 5 at the down and at the lift only.
TEST(HidReporter, ContactInEachMode) {
  struct Case {
    uint16_t word;
    protocol::TouchReport report;
    std::vector<std::string> expected;
  } cases[] = {
      {2, Touch(true, false, 1000, 2000), {"02 01 E8 03 D0 07", "05 01"}},
      {2, Touch(true, false, 4095, 0), {"02 01 FF 0F 00 00"}},
      {2, Touch(true, true, 7, 8), {"02 02 07 00 08 00"}},  // the controller's right click
      {2, Touch(false, false, 7, 8), {"02 00 07 00 08 00", "05 00"}},
      {3, Touch(true, false, 1000, 2000), {"03 03 00 E8 03 D0 07", "05 01"}},
      {3, Touch(true, true, 1, 2), {"03 03 00 01 00 02 00"}},  // no right button on a digitizer
      {3, Touch(false, false, 1, 2), {"03 00 00 01 00 02 00", "05 00"}},
      {0, Touch(true, false, 3, 4), {"03 03 00 03 00 04 00", "05 01"}},  // another word: digitizer
  };
  touchsim::HidReporter reporter;
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const std::string& report : reporter.Reports(c.report, c.word)) got.push_back(Hex(report));
    EXPECT_EQ(got, c.expected) << "word " << c.word << " x " << c.report.x;
  }
}

TEST(HidReporter, ResetForgetsTheContact) {
  touchsim::HidReporter reporter;
  reporter.Reports(Touch(true, false, 1, 1), 3);
  reporter.Reset();
  EXPECT_EQ(reporter.Reports(Touch(true, false, 1, 1), 3).size(), 2u);  // report 5 again
}

// Messages come whole whatever pieces the channel gives; stray bytes are skipped.
TEST(BridgeReader, MessagesFromPieces) {
  const std::string stream = "\x7F" + touchsim::BridgeMessage(touchsim::kBridgeRequest, "\x01OI\r") + "zz" +
                             touchsim::BridgeMessage(touchsim::kBridgeReply, "") +
                             touchsim::BridgeMessage(touchsim::kBridgeInputReport, std::string("\x05\x01", 2));
  for (size_t piece : {size_t{1}, size_t{2}, size_t{5}, stream.size()}) {
    touchsim::BridgeReader reader;
    std::vector<touchsim::BridgeReader::Message> got;
    for (size_t at = 0; at < stream.size(); at += piece) {
      const std::string part = stream.substr(at, piece);
      for (auto& m : reader.Take(reinterpret_cast<const uint8_t*>(part.data()), part.size())) got.push_back(m);
    }
    ASSERT_EQ(got.size(), 3u) << "pieces of " << piece;
    EXPECT_EQ(got[0].kind, touchsim::kBridgeRequest);
    EXPECT_EQ(got[0].payload, "\x01OI\r");
    EXPECT_EQ(got[1].kind, touchsim::kBridgeReply);
    EXPECT_EQ(got[1].payload, "");
    EXPECT_EQ(Hex(got[2].payload), "05 01");
  }
}

TEST(BridgeMessage, PayloadBeyondTheLengthByteIsCut) {
  const std::string message = touchsim::BridgeMessage(touchsim::kBridgeReply, std::string(300, 'x'));
  EXPECT_EQ(message.size(), 2u + touchsim::kBridgeMaxPayload);
  EXPECT_EQ(static_cast<uint8_t>(message[1]), touchsim::kBridgeMaxPayload);
}
