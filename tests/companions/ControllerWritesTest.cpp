// The companion programs' controller steps against the touch library's simulated
// controllers: what is written is committed and read back; a silent or missing
// controller is told apart before anything is written.
#include "companions/common/ControllerWrites.h"
#include "rules/SettingValues.h"
#include "controller/ControllerOperations.h"
#include "sensilink.h"

#include <gtest/gtest.h>

#include "tests/sensilink/TestEnvironment.h"

using companion::ControllerAnswers;
using companion::WriteResult;
using companion::WriteSetting;
using sensilink_test::Configured;
using setting::Id;

TEST(CompanionController, AnsweringControllersAreToldFromSilentAndMissingOnes) {
  Configured library(
      "timeout = 10\n[sim GOOD]\nkind = serial\nidentity = V1.2\n[sim QUIET]\nkind = serial\nfaults = silent\n");
  ASSERT_EQ(GetTouchPanels(), 2);
  EXPECT_TRUE(ControllerAnswers(0));
  EXPECT_FALSE(ControllerAnswers(1)) << "silent";
  EXPECT_FALSE(ControllerAnswers(2)) << "not listed";
  EXPECT_FALSE(ControllerAnswers(-1));
}

TEST(CompanionController, SettingsAreWrittenCommittedAndReadBack) {
  Configured library("timeout = 10\n[sim GOOD]\nkind = serial\n[sim QUIET]\nkind = serial\nfaults = silent\n");
  std::vector<int> table(setting::kLinearizationWords, 410);
  table[2] = 1229;
  table[49] = 4095;
  EXPECT_EQ(WriteSetting(0, Id::Linearization, table), WriteResult::Written);
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ReadParameter(0, static_cast<int>(i)), table[i]);
  EXPECT_EQ(WriteSetting(0, Id::Display, {1}), WriteResult::Written);
  EXPECT_EQ(ReadScreenNumber(0), 1);

  EXPECT_EQ(WriteSetting(1, Id::Display, {1}), WriteResult::NotAcknowledged);
  EXPECT_EQ(WriteSetting(1, Id::Linearization, table), WriteResult::NotAcknowledged);
}
