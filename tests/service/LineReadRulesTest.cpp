// How the service reads a controller's line: one byte at rest, whole reports while a
// contact is down, never holding back an awaited reply.
#include <gtest/gtest.h>

#include "service/LineReadRules.h"

namespace {

using touchservice::kQuietReadsToRest;
using touchservice::LineReadPlan;

TEST(LineReadPlan, ReadsWholeReportsOnlyWhileAContactIsDown) {
  LineReadPlan plan;
  EXPECT_FALSE(plan.Streaming());
  EXPECT_EQ(plan.NextReadSize(0, false), 1);
  EXPECT_EQ(plan.NextReadSize(4, false), 1);  // no time-out at rest: only one byte is sure to come
  plan.Took(5, 1, true);                      // a press
  EXPECT_TRUE(plan.Streaming());
  EXPECT_EQ(plan.NextReadSize(0, false), 5);
  EXPECT_EQ(plan.NextReadSize(3, false), 3);  // the rest of a report begun
  EXPECT_EQ(plan.NextReadSize(0, true), 1);   // an awaited reply is never held back
  plan.Took(3, 0, false);                     // reply bytes between the reports
  EXPECT_TRUE(plan.Streaming());
  plan.Took(10, 2, false);  // the lift
  EXPECT_FALSE(plan.Streaming());
  EXPECT_EQ(plan.NextReadSize(0, false), 1);
}

TEST(LineReadPlan, AStreamThatFallsSilentComesToRest) {
  struct Case {
    const char* what;
    int quietReads;
    bool streaming;
  } cases[] = {
      {"one report period lost", 1, true},
      {"just short of rest", kQuietReadsToRest - 1, true},
      {"a lift lost on the line", kQuietReadsToRest, false},
  };
  for (const Case& c : cases) {
    LineReadPlan plan;
    plan.Took(5, 1, true);
    for (int i = 0; i < c.quietReads; ++i) plan.Took(0, 0, false);
    EXPECT_EQ(plan.Streaming(), c.streaming) << c.what;
  }
  LineReadPlan plan;  // bytes in between count as life on the line
  plan.Took(5, 1, true);
  for (int i = 0; i < 2 * kQuietReadsToRest; ++i) plan.Took(i % 2 == 0 ? 0 : 2, 0, false);
  EXPECT_TRUE(plan.Streaming());
  plan.Reset();
  EXPECT_FALSE(plan.Streaming());
}

}  // namespace
