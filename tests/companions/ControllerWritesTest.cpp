// The companion programs' controller steps against the touch library's simulated
// controllers: what is written is committed and read back; a silent or missing
// controller is told apart before anything is written.
#include "ControllerWrites.h"
#include "ControllerOperations.h"
#include "sensilink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;
using companion::ControllerAnswers;
using companion::WriteResult;
using companion::WriteWords;

namespace {

class CompanionController : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    directory_ = fs::temp_directory_path() / ("zt-comp-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(directory_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  void Start(const std::string& controllers) {
    fs::path config = directory_ / "sensilink.ini";
    std::ofstream(config, std::ios::binary)
        << "[library]\nports = none\ntimeout = 10\nstore = settings.txt\n" << controllers;
#ifdef _WIN32
    SetEnvironmentVariableA("SENSILINK_CONFIG", config.string().c_str());
#else
    setenv("SENSILINK_CONFIG", config.string().c_str(), 1);
#endif
    InitialSensilink(0, -1);
  }
  fs::path directory_;
};

}  // namespace

TEST_F(CompanionController, AnsweringControllersAreToldFromSilentAndMissingOnes) {
  Start("[sim GOOD]\nkind = serial\nidentity = V1.2\n[sim QUIET]\nkind = serial\nfaults = silent\n");
  ASSERT_EQ(GetTouchPanels(), 2);
  EXPECT_TRUE(ControllerAnswers(0));
  EXPECT_FALSE(ControllerAnswers(1)) << "silent";
  EXPECT_FALSE(ControllerAnswers(2)) << "not listed";
  EXPECT_FALSE(ControllerAnswers(-1));
}

TEST_F(CompanionController, WordsAreWrittenCommittedAndReadBack) {
  Start("[sim GOOD]\nkind = serial\n[sim QUIET]\nkind = serial\nfaults = silent\n");
  const std::vector<uint16_t> table{410, 410, 1229, 410, 4095, 0};
  EXPECT_EQ(WriteWords(0, 0, table), WriteResult::Written);
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ReadParameter(0, static_cast<int>(i)), table[i]);
  EXPECT_EQ(WriteWords(0, 55, {1}), WriteResult::Written);
  EXPECT_EQ(ReadScreenNumber(0), 1);

  EXPECT_EQ(WriteWords(1, 55, {1}), WriteResult::NotAcknowledged);
  // Words beyond the block are refused by the operations: never reported as written.
  EXPECT_NE(WriteWords(0, 99, {1, 2}), WriteResult::Written);
}
