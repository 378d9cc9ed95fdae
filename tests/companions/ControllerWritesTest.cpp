// The companion programs' controller steps against the touch library's simulated
// controllers: what is written is committed and read back; a silent or missing
// controller is told apart before anything is written.
#include "ControllerWrites.h"
#include "ControllerOperations.h"
#include "sensilink.h"

#include <gtest/gtest.h>

#include "TestEnvironment.h"

using companion::ControllerAnswers;
using companion::WriteResult;
using companion::WriteWords;
using sensilink_test::Configured;

TEST(CompanionController, AnsweringControllersAreToldFromSilentAndMissingOnes) {
  Configured library(
      "timeout = 10\n[sim GOOD]\nkind = serial\nidentity = V1.2\n[sim QUIET]\nkind = serial\nfaults = silent\n");
  ASSERT_EQ(GetTouchPanels(), 2);
  EXPECT_TRUE(ControllerAnswers(0));
  EXPECT_FALSE(ControllerAnswers(1)) << "silent";
  EXPECT_FALSE(ControllerAnswers(2)) << "not listed";
  EXPECT_FALSE(ControllerAnswers(-1));
}

TEST(CompanionController, WordsAreWrittenCommittedAndReadBack) {
  Configured library("timeout = 10\n[sim GOOD]\nkind = serial\n[sim QUIET]\nkind = serial\nfaults = silent\n");
  const std::vector<uint16_t> table{410, 410, 1229, 410, 4095, 0};
  EXPECT_EQ(WriteWords(0, 0, table), WriteResult::Written);
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ReadParameter(0, static_cast<int>(i)), table[i]);
  EXPECT_EQ(WriteWords(0, 55, {1}), WriteResult::Written);
  EXPECT_EQ(ReadScreenNumber(0), 1);

  EXPECT_EQ(WriteWords(1, 55, {1}), WriteResult::NotAcknowledged);
  // Words beyond the block are refused by the operations: never reported as written.
  EXPECT_NE(WriteWords(0, 99, {1, 2}), WriteResult::Written);
}
