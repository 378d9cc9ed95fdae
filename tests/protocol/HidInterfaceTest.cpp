/*
 * Checks how frames and input reports are packed into HID reports, how replies are taken out of
 * them, and what the report descriptor declares. Requests and replies share one layout, report ID,
 * length byte, then the frame, so both directions are tried at the limit of 62 bytes and just past
 * it. Mouse and touch reports are packed from values that partly lie out of range and then read
 * back. The tests share no state.
 */
#include "protocol/HidInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace protocol;

TEST(HidInterface, RequestFramesFitTheFeatureReportOrAreRefused) {
  struct Case {
    size_t length;
    // The ID and the length byte take two bytes of the report, so 62 is the longest frame accepted
    // and 63 the first refused. An empty frame is refused too.
    bool packed;
  } cases[] = {{0, false}, {1, true}, {6, true}, {62, true}, {63, false}, {200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::vector<uint8_t> frame(c.length, 'x');
    uint8_t report[kHidExchangeReportBytes];
    // A filler other than zero, so that bytes HidPackRequest leaves unwritten show up in the zero
    // check below.
    memset(report, 0xEE, sizeof report);
    ASSERT_EQ(HidPackRequest(frame.data(), frame.size(), report), c.packed ? 1 : 0);
    if (!c.packed) continue;
    EXPECT_EQ(report[0], kHidExchangeReportId);
    EXPECT_EQ(report[1], c.length);
    EXPECT_EQ(std::vector<uint8_t>(report + 2, report + 2 + c.length), frame);
    for (size_t i = 2 + c.length; i < sizeof report; ++i) EXPECT_EQ(report[i], 0) << i;  // nothing stale goes out
  }
}

TEST(HidInterface, RepliesAreTakenOnlyWhenTheirLengthFitsTheReport) {
  struct Case {
    const char* what;
    std::vector<uint8_t> report;
    HidReplyState state;
    std::string frame;
  };
  std::vector<uint8_t> full(kHidExchangeReportBytes, 'a');
  full[0] = 1;
  full[1] = 62;
  std::vector<uint8_t> tooLong = full;
  tooLong[1] = 63;
  // The length byte promises 5 bytes but only 3 follow. 5 would fit a whole report, so it must
  // also be checked against the bytes received.
  std::vector<uint8_t> pastTheEnd = {1, 5, 1, '0', 13};
  std::vector<uint8_t> oversize(kHidExchangeReportBytes + 1, 0);
  oversize[0] = 1;
  const Case cases[] = {
      {"a reply",
       {1, 3, 1, '0', 13, 0, 0},
       kHidReplyReady,
       "\x01"
       "0\r"},
      {"no reply yet", {1, 0, 0, 0}, kHidReplyNotReady, ""},
      {"a reply that fills the report", full, kHidReplyReady, std::string(62, 'a')},
      {"a length longer than the report holds", tooLong, kHidReplyMalformed, ""},
      {"a length past the bytes that came", pastTheEnd, kHidReplyMalformed, ""},
      {"another report", {2, 3, 1, '0', 13}, kHidReplyMalformed, ""},
      {"only the report ID", {1}, kHidReplyMalformed, ""},
      {"nothing", {}, kHidReplyMalformed, ""},
      {"more bytes than the report has", oversize, kHidReplyMalformed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint8_t* frame = nullptr;
    size_t length = 0;
    ASSERT_EQ(HidUnpackReply(c.report.data(), c.report.size(), &frame, &length), c.state);
    // frame and length are looked at only for a ready reply; otherwise frame may still be null.
    if (c.state == kHidReplyReady) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame), length), c.frame);
    }
  }
}

TEST(HidInterface, InputReportsCarryTheirFieldsLittleEndianAndClamped) {
  uint8_t mouse[kHidMouseReportBytes];
  // 0x80 is dropped from the button byte. 4095 is 0x0FFF and goes out as FF 0F; 258 is 0x0102 and
  // goes out as 02 01.
  HidPackMouseReport(kHidMouseLeft | 0x80, 4095, 258, mouse);
  EXPECT_EQ(std::vector<uint8_t>(mouse, mouse + sizeof mouse), (std::vector<uint8_t>{2, 1, 0xFF, 0x0F, 2, 1}));
  uint8_t touch[kHidTouchReportBytes];
  // -3 is held at 0 and 9000 at 4095. The contact number 7 sits before the axes, so y starts at
  // byte 5 here but at byte 4 in the mouse report.
  HidPackTouchReport(kHidTipSwitch | kHidInRange, 7, -3, 9000, touch);
  EXPECT_EQ(std::vector<uint8_t>(touch, touch + sizeof touch), (std::vector<uint8_t>{3, 3, 7, 0, 0, 0xFF, 0x0F}));
  EXPECT_EQ(HidReportAxis(mouse, 4), 258);
  EXPECT_EQ(HidReportAxis(touch, 5), 4095);
}

// The descriptor's report IDs and collections, walked item by item as a parser would.
TEST(HidInterface, TheDescriptorDeclaresTheThreeCollectionsAndTheirReports) {
  std::vector<uint32_t> collections;
  std::vector<int> reportIds;
  int depth = 0;
  size_t i = 0;
  uint32_t page = 0, usage = 0;
  while (i < sizeof kHidReportDescriptor) {
    const uint8_t prefix = kHidReportDescriptor[i];
    // The low two bits give the data size, where 3 stands for four bytes.
    const size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
    ASSERT_LE(i + 1 + size, sizeof kHidReportDescriptor);
    uint32_t data = 0;
    for (size_t b = 0; b < size; ++b) data |= uint32_t(kHidReportDescriptor[i + 1 + b]) << (8 * b);
    const uint8_t tag = prefix & 0xFC;
    if (tag == 0x04) page = data;
    if (tag == 0x08) usage = data;
    if (tag == 0x84) reportIds.push_back(static_cast<int>(data));
    if (tag == 0xA0) {
      // Only outermost application collections are recorded, page in the high half and usage in
      // the low one. Nested ones just change the depth, which must return to 0.
      if (depth == 0 && data == 1) collections.push_back(page << 16 | usage);
      ++depth;
    }
    if (tag == 0xC0) --depth;
    i += 1 + size;
  }
  EXPECT_EQ(depth, 0);
  auto collection = [](uint32_t usagePage, uint32_t usage) { return usagePage << 16 | usage; };
  EXPECT_EQ(collections, (std::vector<uint32_t>{collection(kHidVendorUsagePage, kHidVendorUsage),
                                                collection(kHidMouseUsagePage, kHidMouseUsage),
                                                collection(kHidTouchUsagePage, kHidTouchUsage)}));
  EXPECT_EQ(reportIds, (std::vector<int>{1, 5, 2, 3, 4}));
}

}  // namespace
