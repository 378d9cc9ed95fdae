// Companion command lines in their fixed buffers, and the Calibrix/Screenmap starters
// against the recording library.
#include "CommandLines.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace rec = sensilink_recorder;
using Calls = std::vector<std::string>;

TEST(CommandLines, CalibrixAndScreenmapLinesInAZeroFilledBuffer) {
  char buffer[kCalibrationCommandBuffer];
  struct Case {
    CalibrixCommand command;
    int index;
    const char* line;
  };
  // The number after the index is not always the point count: four-point calibration passes -9 and
  // nine-point linearization passes -4. The last row uses the smallest int, whose eleven
  // characters make the longest index.
  const Case cases[] = {
      {CalibrixCommand::FourPointCalibration, 0, "Calibrix.exe -D0 -9 -S -I"},
      {CalibrixCommand::NinePointLinearization, 1, "Calibrix.exe -D1 -4 -S -I"},
      {CalibrixCommand::TwentyFivePointLinearization, 12, "Calibrix.exe -D12 -25 -S -I"},
      {CalibrixCommand::TwentyFivePointLinearization, -2147483647 - 1, "Calibrix.exe -D-2147483648 -25 -S -I"},
  };
  for (const auto& c : cases) {
    // Filling with 'x' first shows that the formatter itself clears the rest of the buffer, from
    // the terminator to the last byte.
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_TRUE(FormatCalibrixCommand(c.command, c.index, buffer));
    EXPECT_STREQ(buffer, c.line);
    for (size_t i = std::strlen(c.line); i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0) << i;
  }
  ASSERT_TRUE(FormatScreenmapCommand(3, buffer));
  EXPECT_STREQ(buffer, "Screenmap.exe  -3");
  ASSERT_TRUE(FormatScreenmapCommand(9, buffer));
  EXPECT_STREQ(buffer, "Screenmap.exe  -9");
}

TEST(CommandLines, InkcheckArgumentsRefuseWhatDoesNotFitFiveCharacters) {
  wchar_t buffer[kInkcheckArgumentsBuffer];
  struct Case {
    int number;
    const wchar_t* text;
  };
  // The text is a space, a dash and the number, and its terminator has to fit as well. So 99 and
  // -1 give four characters and fit, while 100 and -10 give five and are refused.
  const Case fits[] = {{0, L" -0"}, {1, L" -1"}, {10, L" -10"}, {99, L" -99"}, {-1, L" --1"}};
  for (const auto& c : fits) {
    ASSERT_TRUE(FormatInkcheckArguments(c.number, buffer)) << c.number;
    EXPECT_EQ(std::wstring(buffer), c.text);
  }
  for (int number : {100, -10, 32767, -32768}) {
    // The '#' filling proves that a refusal writes an empty string instead of leaving old or
    // partial text behind.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_FALSE(FormatInkcheckArguments(number, buffer)) << number;
    EXPECT_EQ(buffer[0], 0);
  }
}

TEST(CommandLines, CompanionPathsMustFitTheProgramPathBuffer) {
  EXPECT_EQ(CompanionPathFor(L"C:\\Program Files\\Zentra\\Zentrova.exe", L"Inkcheck.exe"),
            std::wstring(L"C:\\Program Files\\Zentra\\Inkcheck.exe"));
  EXPECT_EQ(CompanionPathFor(L"NoBackslash.exe", L"Inkcheck.exe"), std::nullopt);

  // Directory + name of exactly 127 characters fits; 128 does not.
  const std::wstring name = L"Modeprep.exe";
  // The name has 12 characters, so 111 times 'd' are used: 3 + 111 + 1 + 12 = 127.
  std::wstring dir = L"C:\\" + std::wstring(127 - 3 - 1 - name.size(), L'd') + L"\\";
  ASSERT_EQ(dir.size() + name.size(), 127u);
  EXPECT_EQ(CompanionPathFor(dir + L"Z.exe", name), dir + name);
  // One more 'd' makes the companion path 128 characters long. The program path is only 121, so
  // the companion's length causes the refusal.
  EXPECT_EQ(CompanionPathFor(L"C:\\d" + dir.substr(3) + L"Z.exe", name), std::nullopt);
  // The program path itself must fit, even when the companion's name is shorter.
  std::wstring longProgram = L"C:\\x\\" + std::wstring(130, L'p') + L".exe";
  // The companion path would be just 10 characters, but the program path has 139 and is refused
  // first.
  EXPECT_EQ(CompanionPathFor(longProgram, L"a.exe"), std::nullopt);
}

TEST(CommandLines, CalibrixRunsOnlyForAPresentCurrentController) {
  struct Case {
    int controllerNumber, touchPanels;
    Calls calls;
  };
  // Numbers below 1 are turned away before the library is asked for anything. Larger ones are
  // compared with the panel count, so 3 of 2 makes one call and starts nothing.
  const std::vector<Case> cases = {
      {0, 2, {}},
      {-1, 2, {}},
      {1, 2, {"GetTouchPanels()", "ExecuteCalibration(Calibrix.exe -D0 -9 -S -I)"}},
      {2, 2, {"GetTouchPanels()", "ExecuteCalibration(Calibrix.exe -D1 -9 -S -I)"}},
      {3, 2, {"GetTouchPanels()"}},
      {1, 0, {"GetTouchPanels()"}},
  };
  for (const auto& c : cases) {
    rec::Reset();
    rec::CurrentScript().touchPanels = c.touchPanels;
    rec::CurrentScript().executeCalibrationResult = 0;  // not looked at
    // The expected result follows from the calls: fewer than two means that nothing was started,
    // so 0. Otherwise it is 1, even though the library's own result is scripted as 0.
    EXPECT_EQ(StartFourPointCalibration(c.controllerNumber), c.calls.empty() || c.calls.size() == 1 ? 0 : 1);
    EXPECT_EQ(rec::Calls(), c.calls) << c.controllerNumber << " of " << c.touchPanels;
  }
  rec::Reset();
  rec::CurrentScript().touchPanels = 2;
  StartNinePointLinearization(2);
  StartTwentyFivePointLinearization(1);
  StartScreenmap(4);
  // Screenmap is started without asking for the panel count, and its number is passed on
  // unchanged, whereas Calibrix gets the controller number minus one.
  EXPECT_EQ(rec::Calls(),
            (Calls{"GetTouchPanels()", "ExecuteCalibration(Calibrix.exe -D1 -4 -S -I)", "GetTouchPanels()",
                   "ExecuteCalibration(Calibrix.exe -D0 -25 -S -I)", "ExecuteCalibration(Screenmap.exe  -4)"}));
}
