// Reading a companion program's raw command line (GetCommandLineW). Zentrova starts
// Inkcheck with an application path and the line " -N", which holds no program name,
// while the library starts Calibrix and Screenmap with the quoted path first, and a
// console passes "Inkcheck.exe -N": so the program's name is recognised rather than
// assumed (a parser that drops the first word would lose " -N"'s argument).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace companion {

// The arguments of a raw command line: words separated by blanks or tabs, double quotes
// grouping blanks into a word (and removed). The first word is the program's name, and
// left out, unless it begins with '-'.
std::vector<std::wstring> ArgumentsOf(const std::wstring& rawLine);

// The one argument "-N" (N of one or two decimal digits) that names a display; nothing
// for any other argument list.
std::optional<int> ParseDisplayArgument(const std::vector<std::wstring>& arguments);

// A decimal number of 1..maxDigits digits and nothing else; nothing otherwise.
std::optional<int> ParseDecimal(const std::wstring& text, size_t maxDigits);

}  // namespace companion
