// When the service lets go of its ports and takes them again; how often a busy port is tried.
#include <gtest/gtest.h>

#include "service/LineClaimRules.h"

namespace {

using namespace touchservice;

TEST(OnSessionChange, LeavingTheDisplayLetsGoComingBackTakesAgainALockKeeps) {
  const struct {
    unsigned change;
    SessionStep step;
  } cases[] = {
      {kConsoleDisconnect, SessionStep::LetGo},
      {kRemoteDisconnect, SessionStep::LetGo},
      {kConsoleConnect, SessionStep::TakeBack},
      {kRemoteConnect, SessionStep::TakeBack},
      {kSessionLock, SessionStep::Keep},
      {kSessionUnlock, SessionStep::Keep},
      {5 /* log-on */, SessionStep::Keep},
      {6 /* log-off */, SessionStep::Keep},
      {9 /* remote control */, SessionStep::Keep},
      {0, SessionStep::Keep},
      {0xFFFF, SessionStep::Keep},
  };
  for (const auto& c : cases) EXPECT_EQ(OnSessionChange(c.change), c.step) << "change " << c.change;
}

TEST(BusyPortRetryMs, LongerEachTimeUpToItsBound) {
  const int expected[] = {2000, 4000, 8000, 8000, 8000};
  for (int attempt = 1; attempt <= 5; ++attempt) EXPECT_EQ(BusyPortRetryMs(attempt), expected[attempt - 1]);
  EXPECT_EQ(BusyPortRetryMs(1000000), kBusyRetryMostMs);  // never overflows, never gives up
  EXPECT_EQ(BusyPortRetryMs(0), kBusyRetryFirstMs);
}

}  // namespace
