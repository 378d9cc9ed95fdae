// Reading the raw command lines the companion programs are started with.
#include "CommandLine.h"
#include "Placeholders.h"

#include <gtest/gtest.h>

using companion::ArgumentsOf;
using companion::ParseDisplayArgument;

// Three text helpers are checked against fixed inputs. ArgumentsOf splits a raw line into words,
// and ParseDisplayArgument works on its result, so the display cases exercise both.
// FillPlaceholders stands apart and puts values into the numbered blanks of a text.
TEST(CommandLine, ArgumentsWithAndWithoutTheProgramsName) {
  using Words = std::vector<std::wstring>;
  const struct {
    const wchar_t* line;
    // The first word is dropped only when it is a program name: a line with just -3 keeps it,
    // while Inkcheck.exe -3 loses its first word. An empty quoted name is dropped too.
    Words expected;
  } cases[] = {
      // Zentrova's CreateProcessW line for Inkcheck: no program name.
      {L" -3", {L"-3"}},
      {L"-3", {L"-3"}},
      // Typed in a console.
      {L"Inkcheck.exe -3", {L"-3"}},
      {L"Inkcheck.exe  -3", {L"-3"}},
      {L"C:\\Zentrova\\Inkcheck.exe -3", {L"-3"}},
      // The library's line for Calibrix and Screenmap: the quoted path first.
      {L"\"C:\\Program Files\\Zentrova\\Calibrix.exe\" -D0 -9 -S -I", {L"-D0", L"-9", L"-S", L"-I"}},
      {L"\"C:\\Program Files\\Zentrova\\Screenmap.exe\"  -2", {L"-2"}},
      {L"Calibrix.exe\t-D1\t-4", {L"-D1", L"-4"}},
      {L"Screenmap.exe", {}},
      {L"", {}},
      {L"   ", {}},
      {L"\"\" -2", {L"-2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    EXPECT_EQ(ArgumentsOf(c.line), c.expected);
  }
}

TEST(CommandLine, DisplayArgument) {
  const struct {
    const wchar_t* line;
    // Empty means refused, which is not the same as 0: -0 gives display 0. Two digits are taken,
    // so -12 gives 12 and -05 gives 5, but -123 is refused.
    std::optional<int> expected;
  } cases[] = {
      {L" -1", 1},    {L" -0", 0},     {L" -9", 9},  {L"Screenmap.exe -12", 12},
      {L" -05", 5},   {L"", {}},       {L" -", {}},  {L" 3", {}},
      {L" -123", {}}, {L" -1 -2", {}}, {L" -x", {}}, {L" --1", {}},
      {L" -1a", {}},  {L" /1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    EXPECT_EQ(ParseDisplayArgument(ArgumentsOf(c.line)), c.expected);
  }
}

TEST(Placeholders, NumberedBlanksAreFilled) {
  using companion::FillPlaceholders;
  EXPECT_EQ(FillPlaceholders(L"Touch the centre of the target: %1 of %2", {L"3", L"9"}),
            L"Touch the centre of the target: 3 of 9");
  EXPECT_EQ(FillPlaceholders(L"%2 / %1", {L"a", L"b"}), L"b / a") << "in the order a language needs";
  // %1 becomes 50, %% becomes a single %, and %3 has no third value, so the text ends after the
  // comma and space.
  EXPECT_EQ(FillPlaceholders(L"%1%%, %3", {L"50"}), L"50%, ") << "missing value: blank";
  // A % with nothing after it stays as it is.
  EXPECT_EQ(FillPlaceholders(L"100%", {}), L"100%");
}
