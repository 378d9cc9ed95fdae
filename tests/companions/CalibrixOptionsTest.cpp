// Calibrix's command line, as the callers and a console give it.
#include "CalibrixOptions.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

using calibrix::ParseCalibrixArguments;
using calibrix::Procedure;

// Raw lines go through ArgumentsOf, which splits them and drops a program name, and then through
// ParseCalibrixArguments, which gives either a full set of options or nothing. One table holds
// lines that must be accepted, with varying order and letter case; the other holds lines that must
// be refused as a whole.
TEST(CalibrixOptions, GoodCommandLines) {
  const struct {
    const wchar_t* line;
    int controller;
    // The number in the switch is not always the number of points: -9 gives FourPointCalibration
    // and -4 gives NinePointLinearization, while -25 does match its name.
    Procedure procedure;
    // -S sets save and -I sets neutralStart; each is false when left out.
    bool save, neutral;
  } cases[] = {
      // Zentrova's three buttons, as the library passes them.
      {L"\"C:\\Zentrova\\Calibrix.exe\" -D0 -9 -S -I", 0, Procedure::FourPointCalibration, true, true},
      {L"\"C:\\Zentrova\\Calibrix.exe\" -D1 -4 -S -I", 1, Procedure::NinePointLinearization, true, true},
      {L"\"C:\\Zentrova\\Calibrix.exe\" -D12 -25 -S -I", 12, Procedure::TwentyFivePointLinearization, true, true},
      {L"Calibrix.exe -4 -D0", 0, Procedure::NinePointLinearization, false, false},
      {L"Calibrix.exe -d2 -25 -s", 2, Procedure::TwentyFivePointLinearization, true, false},
      {L"-D0 -9 -I", 0, Procedure::FourPointCalibration, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    const auto options = ParseCalibrixArguments(companion::ArgumentsOf(c.line));
    // An assertion, because the checks below dereference the optional.
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->controller, c.controller);
    EXPECT_EQ(options->procedure, c.procedure);
    EXPECT_EQ(options->save, c.save);
    EXPECT_EQ(options->neutralStart, c.neutral);
  }
}

TEST(CalibrixOptions, BadCommandLines) {
  // Repeating a switch is refused, even -S, and so is joining two as in -SI.
  const wchar_t* lines[] = {
      L"Calibrix.exe",
      L"Calibrix.exe -D0",    // no procedure
      L"Calibrix.exe -9 -S",  // no controller
      L"Calibrix.exe -D -9",  // no index
      L"Calibrix.exe -Dx -9",
      L"Calibrix.exe -D-1 -9",
      L"Calibrix.exe -D1000 -9",
      L"Calibrix.exe -D0 -9 -4",  // two procedures
      L"Calibrix.exe -D0 -D1 -9",
      L"Calibrix.exe -D0 -9 -S -S",
      L"Calibrix.exe -D0 -16",
      L"Calibrix.exe -D0 -9 -X",
      L"Calibrix.exe -D0 -9 -SI",
      L"Calibrix.exe -D0 -9 extra",
      L"Calibrix.exe /D0 -9",
  };
  for (const wchar_t* line : lines)
    EXPECT_FALSE(ParseCalibrixArguments(companion::ArgumentsOf(line))) << testing::PrintToString(std::wstring(line));
}
