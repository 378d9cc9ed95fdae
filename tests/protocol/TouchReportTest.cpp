/*
 * Checks how touch reports become bytes and are picked out again from a line that also carries
 * reply text. SplitAll feeds a LineSplitter one byte at a time and gathers finished reports and
 * reply bytes separately, each in order of arrival. The splitter keeps state between bytes, so
 * each case uses a new one.
 */
#include "protocol/TouchReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using protocol::LineSplitter;
using protocol::TouchReport;

struct Split {
  std::vector<TouchReport> reports;
  std::string reply;
};

Split SplitAll(const std::string& line, LineSplitter& splitter) {
  Split out;
  // Read as unsigned char so that bytes from 0x80 up keep their value. A byte may yield neither a
  // report nor a reply byte.
  for (unsigned char byte : line) {
    const auto result = splitter.Take(byte);
    if (result.kind == LineSplitter::Kind::Report) out.reports.push_back(result.report);
    if (result.kind == LineSplitter::Kind::ReplyByte) out.reply += static_cast<char>(result.byte);
  }
  return out;
}

TEST(TouchReport, EveryPanelCornerSurvivesTheLineAndNoByteLooksLikeAFrame) {
  // 4095 is the largest twelve-bit position, 127 and 128 lie on either side of a seven-bit
  // boundary, and 2048 has only the top bit set.
  const TouchReport cases[] = {{true, false, 0, 0},
                               {true, false, 4095, 4095},
                               {false, false, 4095, 0},
                               {true, true, 127, 128},
                               {true, false, 2048, 1}};
  for (const auto& report : cases) {
    const std::string bytes = protocol::EncodeTouchReportBytes(report);
    ASSERT_EQ(bytes.size(), 5u);
    EXPECT_TRUE(protocol::IsReportStart(static_cast<uint8_t>(bytes[0])));
    // Only the first byte may look like a start; this lets the splitter find the next report after
    // a broken one.
    for (size_t i = 1; i < bytes.size(); ++i) EXPECT_FALSE(protocol::IsReportStart(static_cast<uint8_t>(bytes[i])));
    LineSplitter splitter;
    const Split split = SplitAll(bytes, splitter);
    ASSERT_EQ(split.reports.size(), 1u);
    EXPECT_EQ(split.reports[0], report);
    EXPECT_TRUE(split.reply.empty());
  }
}

TEST(TouchReport, OutOfRangePositionsAreHeldAtThePanelEdge) {
  LineSplitter splitter;
  const Split split = SplitAll(protocol::EncodeTouchReportBytes({true, false, -5, 9000}), splitter);
  ASSERT_EQ(split.reports.size(), 1u);
  EXPECT_EQ(split.reports[0].x, 0);
  EXPECT_EQ(split.reports[0].y, 4095);
}

TEST(TouchReport, AReportInsideAReplyLeavesTheReplyWhole) {
  const std::string report = protocol::EncodeTouchReportBytes({true, false, 1000, 3000});
  LineSplitter splitter;
  // The literal is divided after \x01 because the digits behind it would otherwise be read as part
  // of the escape.
  const Split split = SplitAll(std::string("\x01"
                                           "00") +
                                   report + "2A\r",
                               splitter);
  ASSERT_EQ(split.reports.size(), 1u);
  EXPECT_EQ(split.reports[0].x, 1000);
  EXPECT_EQ(split.reply,
            "\x01"
            "002A\r");
}

TEST(TouchReport, ATornReportIsDroppedAndTheNextOneIsRead) {
  const std::string first = protocol::EncodeTouchReportBytes({true, false, 10, 20});
  const std::string second = protocol::EncodeTouchReportBytes({false, false, 30, 40});
  LineSplitter splitter;
  // Three of five bytes, then a new start byte: the three are dropped as one torn report, and
  // reading begins again with the second.
  const Split split = SplitAll(first.substr(0, 3) + second, splitter);
  ASSERT_EQ(split.reports.size(), 1u);
  EXPECT_EQ(split.reports[0], (TouchReport{false, false, 30, 40}));
  EXPECT_EQ(splitter.TornCount(), 1u);
}

TEST(TouchReport, ValuesBeyondTwelveBitsAreNotTakenForAReport) {
  LineSplitter splitter;
  // As many bytes as a whole report has, so its values alone must cause the refusal, which also
  // counts as torn.
  const Split split = SplitAll(std::string("\x81\x01\x7F\x01\x01", 5), splitter);
  EXPECT_TRUE(split.reports.empty());
  EXPECT_EQ(splitter.TornCount(), 1u);
}

}  // namespace
