// Calibrix.exe and Screenmap started through the touch library's ExecuteCalibration
// (Windows, Wine): the stand-ins beside the test log the command lines they got.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CommandLines.h"
#include "TestProcess.h"
#include "sensilink.h"

namespace {

// The library started on two simulated controllers; the stand-ins log into a
// directory of the test's own.
class CalibrixThroughLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    std::wstring config = m_scratch.Path() + L"\\sensilink.ini";
    std::ofstream(Utf8(config), std::ios::binary)
        << "[library]\nports = none\nstore = settings.txt\n"
           "[sim PANEL-A]\nkind = serial\nidentity = V1.2\n[sim PANEL-B]\nkind = hid\nidentity = V2.0\n";
    m_configEnv = std::make_unique<ScopedEnvironment>(L"SENSILINK_CONFIG", config);
    m_logEnv = std::make_unique<ScopedEnvironment>(L"ZENTROVA_COMPANION_LOG_DIR", m_scratch.Path());
    InitialSensilink(0, -1);
    ASSERT_EQ(GetTouchPanels(), 2);
  }
  std::vector<CompanionRecord> Records(const wchar_t* program) {
    return ReadRecords(m_scratch.Path() + L"\\" + program + L".log");
  }
  // The arguments after the program name, as the companion received them.
  static std::string Arguments(const CompanionRecord& record) {
    std::string line = record.commandLine;
    size_t exe = line.find(".exe");
    if (exe == std::string::npos) return line;
    size_t start = exe + 4;
    if (start < line.size() && line[start] == '"') ++start;
    return line.substr(start);
  }
  TempDirectory m_scratch;
  std::unique_ptr<ScopedEnvironment> m_configEnv, m_logEnv;
};

}  // namespace

TEST_F(CalibrixThroughLibrary, CommandLinesCarryTheZeroBasedIndex) {
  EXPECT_EQ(StartFourPointCalibration(2), 1);    // controller 2 of 2: -D1
  EXPECT_EQ(StartNinePointLinearization(1), 1);  // controller 1: -D0
  EXPECT_EQ(StartTwentyFivePointLinearization(2), 1);
  EXPECT_EQ(StartFourPointCalibration(3), 0);  // controller 3 of 2: nothing
  EXPECT_EQ(StartFourPointCalibration(0), 0);  // no current controller: nothing
  EXPECT_EQ(StartScreenmap(4), 1);
  // ExecuteCalibration returns when the program has ended, so the logs are complete.
  auto calibrix = WaitForRecords(m_scratch.Path() + L"\\Calibrix.log", 3);
  ASSERT_EQ(calibrix.size(), 3u);
  EXPECT_EQ(Arguments(calibrix[0]), " -D1 -9 -S -I");
  EXPECT_EQ(Arguments(calibrix[1]), " -D0 -4 -S -I");
  EXPECT_EQ(Arguments(calibrix[2]), " -D1 -25 -S -I");
  EXPECT_EQ(calibrix[0].argv, "-D1|-9|-S|-I");
  auto screenmap = WaitForRecords(m_scratch.Path() + L"\\Screenmap.log", 1);
  ASSERT_EQ(screenmap.size(), 1u);
  EXPECT_EQ(screenmap[0].argv, "-4");
  EXPECT_EQ(Arguments(screenmap[0]), "  -4");
  Sleep(300);
  EXPECT_EQ(Records(L"Calibrix").size(), 3u);
}
