/*
 * Turns the argument list into options in a single pass, refusing the whole list at the first
 * argument it can't place. Order is free because each argument is recognised on its own, and the
 * check that a controller and a procedure were given waits until the loop ends.
 */
#include "CalibrixOptions.h"

#include <cwctype>

#include "companions/common/CommandLine.h"

namespace calibrix {

std::optional<CalibrixOptions> ParseCalibrixArguments(const std::vector<std::wstring>& arguments) {
  CalibrixOptions options;
  // Controller 0 and the four-point procedure are also the defaults, so only these flags tell a
  // given option from an untouched one.
  bool haveController = false, haveProcedure = false;
  for (const std::wstring& argument : arguments) {
    if (argument.size() < 2 || argument[0] != L'-') return std::nullopt;
    const std::wstring body = argument.substr(1);
    const wchar_t letter = static_cast<wchar_t>(std::towupper(body[0]));
    bool repeated = false;
    if (letter == L'D') {
      auto index = companion::ParseDecimal(body.substr(1), 3);
      if (!index) return std::nullopt;
      repeated = haveController;
      haveController = true;
      options.controller = *index;
    } else if (body == L"9" || body == L"4" || body == L"25") {
      repeated = haveProcedure;
      haveProcedure = true;
      options.procedure = body == L"9"   ? Procedure::FourPointCalibration
                          : body == L"4" ? Procedure::NinePointLinearization
                                         : Procedure::TwentyFivePointLinearization;
    } else if (body.size() == 1 && letter == L'S') {
      // False until given, so the option itself shows a repeat: a second -s finds it true.
      repeated = options.save;
      options.save = true;
    } else if (body.size() == 1 && letter == L'I') {
      repeated = options.neutralStart;
      options.neutralStart = true;
    } else {
      return std::nullopt;
    }
    if (repeated) return std::nullopt;
  }
  if (!haveController || !haveProcedure) return std::nullopt;
  return options;
}

}  // namespace calibrix
