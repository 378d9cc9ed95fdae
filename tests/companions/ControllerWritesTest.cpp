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
  // The controller keeps only a table that rises (or all zeros): this one is taken into RAM
  // and read back, but its permanent store is refused.
  EXPECT_EQ(WriteSetting(0, Id::Linearization, table), WriteResult::NotKept);
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ReadParameter(0, static_cast<int>(i)), table[i]);
  EXPECT_EQ(ResetController(0), 1);  // RAM back to the permanent block
  EXPECT_EQ(WriteSetting(0, Id::Display, {1}), WriteResult::Written);
  EXPECT_EQ(ReadScreenNumber(0), 1);

  EXPECT_EQ(WriteSetting(1, Id::Display, {1}), WriteResult::NotAcknowledged);
  EXPECT_EQ(WriteSetting(1, Id::Linearization, table), WriteResult::NotAcknowledged);
}

// A write the controller takes but does not make permanent ('W''P' refused, or answered
// after the receive timeout): never told as saved.
TEST(CompanionController, AWriteThatIsNotMadePermanentIsNotSaved) {
  Configured library(
      "timeout = 10\n[sim REFUSING]\nkind = serial\nfaults = refuse-permanent\n"
      "[sim SLOW]\nkind = serial\nfaults = slow-permanent=100\n");
  std::vector<int> table(setting::kLinearizationWords, 0);  // all zeros: a table the controller may keep
  for (int index : {0, 1}) {
    EXPECT_EQ(WriteSetting(index, Id::Display, {2}), WriteResult::NotKept) << index;
    EXPECT_EQ(ReadScreenNumber(index), 2) << index;  // in RAM all the same
    EXPECT_EQ(WriteSetting(index, Id::Linearization, table), WriteResult::NotKept) << index;
  }
  EXPECT_EQ(CommitParameters(0), 1);  // its callers' contract stays
  EXPECT_EQ(KeepParameters(0), 0);
}

TEST(CompanionController, EveryFailureHasItsOwnTextAndNoneSaysSaved) {
  EXPECT_STREQ(companion::FailureTextKey(WriteResult::NotAcknowledged, L"WRITE_FAILED"), L"WRITE_FAILED");
  EXPECT_STREQ(companion::FailureTextKey(WriteResult::ReadBackDiffers, L"WRITE_FAILED"), L"READ_BACK_DIFFERS");
  EXPECT_STREQ(companion::FailureTextKey(WriteResult::NotKept, L"WRITE_FAILED"), L"NOT_KEPT");
}
