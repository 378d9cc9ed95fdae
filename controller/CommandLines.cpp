#include "CommandLines.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "sensilink.h"

namespace {

bool Fits(int written, int size) { return written >= 0 && written < size; }

}  // namespace

bool FormatCalibrixCommand(CalibrixCommand command, int controllerIndex, char (&buffer)[kCalibrationCommandBuffer]) {
  const char* format = "Calibrix.exe -D%d -9 -S -I";
  if (command == CalibrixCommand::NinePointLinearization) format = "Calibrix.exe -D%d -4 -S -I";
  if (command == CalibrixCommand::TwentyFivePointLinearization) format = "Calibrix.exe -D%d -25 -S -I";
  std::memset(buffer, 0, sizeof buffer);
  char text[kCalibrationCommandBuffer * 2];
  int written = std::snprintf(text, sizeof text, format, controllerIndex);
  if (!Fits(written, kCalibrationCommandBuffer)) return false;
  std::memcpy(buffer, text, written);
  return true;
}

bool FormatScreenmapCommand(int displayNumber, char (&buffer)[kCalibrationCommandBuffer]) {
  std::memset(buffer, 0, sizeof buffer);
  char argument[16];
  std::snprintf(argument, sizeof argument, " -%d", displayNumber);
  char text[kCalibrationCommandBuffer * 2];
  int written = std::snprintf(text, sizeof text, "Screenmap.exe %s", argument);
  if (!Fits(written, kCalibrationCommandBuffer)) return false;
  std::memcpy(buffer, text, written);
  return true;
}

bool FormatInkcheckArguments(int number, wchar_t (&buffer)[kInkcheckArgumentsBuffer]) {
  std::wmemset(buffer, 0, kInkcheckArgumentsBuffer);
  wchar_t text[32];
  int written = std::swprintf(text, 32, L" -%d", number);
  if (!Fits(written, kInkcheckArgumentsBuffer)) return false;
  std::wmemcpy(buffer, text, written);
  return true;
}

std::optional<std::wstring> CompanionPathFor(const std::wstring& programPath, const std::wstring& companionName) {
  if (programPath.size() >= static_cast<size_t>(kProgramPathBuffer)) return std::nullopt;
  auto slash = programPath.find_last_of(L'\\');
  if (slash == std::wstring::npos) return std::nullopt;
  std::wstring path = programPath.substr(0, slash + 1) + companionName;
  if (path.size() >= static_cast<size_t>(kProgramPathBuffer)) return std::nullopt;
  return path;
}

int StartCalibrix(CalibrixCommand command, int controllerNumber) {
  if (controllerNumber <= 0) return 0;
  if (GetTouchPanels() < controllerNumber) return 0;
  char commandLine[kCalibrationCommandBuffer];
  if (!FormatCalibrixCommand(command, controllerNumber - 1, commandLine)) return 0;
  ExecuteCalibration(commandLine);
  return 1;
}

int StartScreenmap(int displayNumber) {
  char commandLine[kCalibrationCommandBuffer];
  if (!FormatScreenmapCommand(displayNumber, commandLine)) return 0;
  ExecuteCalibration(commandLine);
  return 1;
}
