// Calibrix.exe's command line: -D<index> (-9 | -4 | -25) [-S] [-I], in any order.
//   -D<index>  the library's 0-based controller index
//   -9 / -4 / -25  4-point calibration / 9-point / 25-point linearization
//   -S         write the result and make it permanent
//   -I         start from the neutral table rather than the controller's present one
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LinearizationTable.h"

namespace calibrix {

struct CalibrixOptions {
  int controller = 0;
  Procedure procedure = Procedure::FourPointCalibration;
  bool save = false;
  bool neutralStart = false;
};

constexpr const wchar_t kUsage[] = L"Calibrix.exe -D<index> (-9 | -4 | -25) [-S] [-I]";

// The options of an argument list (companion::ArgumentsOf); nothing when an option is
// missing, unknown, malformed or given twice. Letters may be upper or lower case.
std::optional<CalibrixOptions> ParseCalibrixArguments(const std::vector<std::wstring>& arguments);

}  // namespace calibrix
