// How long the exchange pipe's listener waits before it tries again after a failure.
#include <gtest/gtest.h>

#include "service/PipeRules.h"

namespace {

using touchservice::ListenRetryDelayMs;

TEST(PipeRules, TheListenerBacksOffToALimitAndNeverGivesUp) {
  struct Case {
    int failures, delayMs;
  } cases[] = {{0, 100}, {1, 100}, {2, 200}, {3, 400}, {6, 3200}, {7, 5000}, {8, 5000}, {1000000, 5000}};
  for (const Case& c : cases) EXPECT_EQ(ListenRetryDelayMs(c.failures), c.delayMs) << c.failures;
}

}  // namespace
