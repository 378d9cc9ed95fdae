// Command lines of the companion programs, built in the fixed buffers they travel in,
// and the two starters that go through the library's ExecuteCalibration.
#pragma once

#include <optional>
#include <string>

// ExecuteCalibration receives its ANSI command line in a zero-filled 50-byte buffer.
constexpr int kCalibrationCommandBuffer = 50;
// Inkcheck's arguments: a blank, a minus sign, the number, the terminator.
constexpr int kInkcheckArgumentsBuffer = 5;
// The program's own path and a companion's path beside it, terminator included.
constexpr int kProgramPathBuffer = 128;

enum class CalibrixCommand {
  FourPointCalibration,          // "Calibrix.exe -D%d -9 -S -I"
  NinePointLinearization,        // "Calibrix.exe -D%d -4 -S -I"
  TwentyFivePointLinearization,  // "Calibrix.exe -D%d -25 -S -I"
};

// Each returns false, with the buffer left zero-filled, when the text would not fit.
bool FormatCalibrixCommand(CalibrixCommand command, int controllerIndex, char (&buffer)[kCalibrationCommandBuffer]);
// "Screenmap.exe" followed by " -N": two blanks before -N.
bool FormatScreenmapCommand(int displayNumber, char (&buffer)[kCalibrationCommandBuffer]);
// " -%d"; numbers that need more than the buffer (beyond two digits) are refused.
bool FormatInkcheckArguments(int number, wchar_t (&buffer)[kInkcheckArgumentsBuffer]);

// The path of `companionName` beside the program at `programPath`: the program path cut
// after its last backslash, the name appended. Empty when the program path has no
// backslash, or when it or the result would not fit kProgramPathBuffer characters.
std::optional<std::wstring> CompanionPathFor(const std::wstring& programPath, const std::wstring& companionName);

// Calibrix.exe through ExecuteCalibration for the controller numbered
// `controllerNumber` (1-based, the current controller; the command carries the 0-based
// index). Runs only when controllerNumber > 0 and GetTouchPanels() >= controllerNumber.
// Returns 1 when ExecuteCalibration was called (its result is not looked at), else 0.
int StartCalibrix(CalibrixCommand command, int controllerNumber);
inline int StartFourPointCalibration(int controllerNumber) {
  return StartCalibrix(CalibrixCommand::FourPointCalibration, controllerNumber);
}
inline int StartNinePointLinearization(int controllerNumber) {
  return StartCalibrix(CalibrixCommand::NinePointLinearization, controllerNumber);
}
inline int StartTwentyFivePointLinearization(int controllerNumber) {
  return StartCalibrix(CalibrixCommand::TwentyFivePointLinearization, controllerNumber);
}

// Screenmap through ExecuteCalibration for display N (display button id - 3600).
// Returns 1 when ExecuteCalibration was called.
int StartScreenmap(int displayNumber);
