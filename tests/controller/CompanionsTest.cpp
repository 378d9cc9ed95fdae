// Companion programs started for real under Windows (Wine): the stand-ins beside the
// test log each command line, start-up flags and directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLines.h"
#include "ControllerOperations.h"
#include "Companions.h"
#include "ProgramPath.h"
#include "Recorder.h"
#include "TestProcess.h"

namespace rec = sensilink_recorder;

TEST(Companions, InkcheckGetsMinusNumberAndTheCallersDirectory) {
  TempDirectory logs;
  ScopedEnvironment logDir(L"ZENTROVA_COMPANION_LOG_DIR", logs.Path());
  std::wstring log = logs.Path() + L"\\Inkcheck.log";
  struct Case {
    int number;
    const char* commandLine;
  };
  const Case cases[] = {{0, " -0"}, {3, " -3"}, {42, " -42"}};
  size_t expected = 0;
  for (const auto& c : cases) {
    ASSERT_TRUE(StartInkcheck(c.number));
    auto records = WaitForRecords(log, ++expected);
    ASSERT_EQ(records.size(), expected);
    const auto& record = records.back();
    EXPECT_EQ(record.commandLine, c.commandLine);
    EXPECT_EQ(record.show, "-");  // STARTUPINFO zero apart from its size
    EXPECT_EQ(record.cwd, CurrentDirectoryUtf8());
  }
  // No controller: the screen number cannot be read (-1), so the argument is -0.
  rec::Reset();
  rec::CurrentScript().touchPanels = 0;
  const int noController = 0;
  ASSERT_TRUE(StartInkcheck(ReadScreenNumber(noController - 1) + 1));
  auto records = WaitForRecords(log, ++expected);
  ASSERT_EQ(records.size(), expected);
  EXPECT_EQ(records.back().commandLine, " -0");
  EXPECT_EQ(rec::Calls(), std::vector<std::string>{});
  // Numbers that do not fit the five-character argument buffer start nothing.
  EXPECT_FALSE(StartInkcheck(100));
  EXPECT_FALSE(StartInkcheck(-10));
  Sleep(300);
  EXPECT_EQ(ReadRecords(log).size(), expected);
}

TEST(Companions, HidSetupStartsModeprepHiddenAndScansAtOnce) {
  TempDirectory logs;
  ScopedEnvironment logDir(L"ZENTROVA_COMPANION_LOG_DIR", logs.Path());
  rec::Reset();
  RunHidSetup();
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"ScanAllDevice()"}));
  auto records = WaitForRecords(logs.Path() + L"\\Modeprep.log", 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].show, std::to_string(SW_HIDE));
  EXPECT_EQ(records[0].argc, "1");  // no command line of its own: only the program
}

TEST(Companions, HoldclickTogglesTheWindowAndTheRunValue) {
  ScopedTurn turn(kHoldclickTurn);  // other test programs look for Holdclick windows too
  TempDirectory logs;
  ScopedEnvironment logDir(L"ZENTROVA_COMPANION_LOG_DIR", logs.Path());
  ScopedEnvironment timeout(L"ZENTROVA_HOLDCLICK_TIMEOUT_MS", L"20000");
  ASSERT_FALSE(IsHoldclickRunning()) << "a Holdclick window is left from elsewhere";

  EXPECT_EQ(ToggleHoldclick(), HoldclickToggle::Started);
  auto records = WaitForRecords(logs.Path() + L"\\Holdclick.log", 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].argc, "1");
  EXPECT_TRUE(WaitFor([] { return IsHoldclickRunning(); }));
  auto value = ReadRunValue(kManualRightValue);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, *CompanionPath(L"Holdclick.exe"));

  EXPECT_EQ(ToggleHoldclick(), HoldclickToggle::Stopped);
  EXPECT_TRUE(WaitFor([] { return !IsHoldclickRunning(); }));
  EXPECT_FALSE(ReadRunValue(kManualRightValue).has_value());
}

// The launcher copied, with the stand-ins, into directories of chosen length: a
// companion path that does not fit the 128-character buffer starts nothing.
TEST(Companions, PathsBeyondTheProgramPathBufferAreRefused) {
  auto bin = ProgramDirectory();
  ASSERT_TRUE(bin.has_value());
  TempDirectory root;
  // Directory lengths (with the trailing backslash) for which the launcher itself
  // ("launch.exe", 10) or Inkcheck.exe (12) does or does not fit 127 characters.
  struct Case {
    size_t directoryLength;
    bool launcherFits;
    bool inkcheckFits;
  };
  const Case cases[] = {{60, true, true},   {115, true, true},   {116, true, false},
                        {117, true, false}, {118, false, false}, {140, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directoryLength);
    std::wstring directory = MakeDirectoryOfLength(root.Path(), c.directoryLength);
    ASSERT_EQ(directory.size(), c.directoryLength);
    for (const wchar_t* file : {L"launch.exe", L"Inkcheck.exe", L"Modeprep.exe"})
      ASSERT_TRUE(CopyFileW((*bin + file).c_str(), (directory + file).c_str(), FALSE));
    ScopedEnvironment logDir(L"ZENTROVA_COMPANION_LOG_DIR", root.Path());
    DeleteFileW((root.Path() + L"\\Inkcheck.log").c_str());
    DeleteFileW((root.Path() + L"\\Modeprep.log").c_str());

    auto result = RunProgram(directory + L"launch.exe", L"inkcheck 1");
    ASSERT_EQ(result.exitCode, c.inkcheckFits ? 0u : 1u) << result.output;
    auto path = RunProgram(directory + L"launch.exe", L"path Inkcheck.exe");
    EXPECT_EQ(path.exitCode, c.inkcheckFits ? 0u : 1u);
    auto setup = RunProgram(directory + L"launch.exe", L"hidsetup");
    // No path, no setup and no scan either.
    EXPECT_EQ(setup.output.find("ScanAllDevice") != std::string::npos, c.inkcheckFits) << setup.output;
    if (c.directoryLength + 13 > 127) {  // "Holdclick.exe" does not fit either
      ScopedTurn turn(kHoldclickTurn);
      auto holdclick = RunProgram(directory + L"launch.exe", L"holdclick");
      EXPECT_EQ(holdclick.output, "refused\r\n");
      EXPECT_FALSE(ReadRunValue(kManualRightValue).has_value());
    }
    if (c.inkcheckFits) {
      EXPECT_EQ(WaitForRecords(root.Path() + L"\\Inkcheck.log", 1).size(), 1u);
      EXPECT_EQ(WaitForRecords(root.Path() + L"\\Modeprep.log", 1).size(), 1u);
    } else {
      Sleep(300);
      EXPECT_TRUE(ReadRecords(root.Path() + L"\\Inkcheck.log").empty());
      EXPECT_TRUE(ReadRecords(root.Path() + L"\\Modeprep.log").empty());
    }
  }
}
