/*
 * Checks the rules that turn the texts of language.ini into identifiers, font sizes, file paths
 * and the language to start with. The functions are called with plain values, so no file, font or
 * shared setting is involved. Most tests run a table of cases and name the failing one in the
 * message. The choice at startup builds on the smaller rules: a key is read as a number, compared
 * with the system language and written back in its four-digit form.
 */
#include "text/LanguageRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Characters that are not hexadecimal digits are skipped and do not end the number: g1h2 yields 1
// and 2, hence 0x12. The prefix 0x does no harm, as its 0 adds nothing and the x is skipped. In
// 10409 the leading 1 lies above the 16 bits and drops out.
TEST(LanguageIdFromKey, HexadecimalDigitsAnywhereInTheKey) {
  struct Case {
    const wchar_t* key;
    unsigned expected;
  };
  const Case cases[] = {
      {L"0409", 0x0409},
      {L"409", 0x0409},
      {L"04-09", 0x0409},
      {L" 0x0409", 0x0409},
      {L"0c0a", 0x0C0A},
      {L"0C0A", 0x0C0A},
      {L"080a", 0x080A},
      {L"FFFF", 0xFFFF},
      {L"", 0},
      {L"xyz", 0},
      {L"g1h2", 0x12},
      // Cut to 16 bits: only the last four digits count.
      {L"10409", 0x0409},
      {L"123456789ABCDEF0", 0xDEF0},
      {L"FFFFFFFFFFFFFFFFFFFF", 0xFFFF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, LanguageIdFromKey(c.key)) << "key " << testing::PrintToString(std::wstring(c.key));
}

// Leading blanks are skipped, then one sign may follow, then digits up to the first other
// character. A blank after the sign already ends the number, so "- 1" gives 0, and "1 2" gives 1.
TEST(DecimalValue, ReadsLikeTheFrameworkConversion) {
  struct Case {
    const wchar_t* text;
    int expected;
  };
  const Case cases[] = {
      {L"", 0},
      {L"0", 0},
      {L"2", 2},
      {L"12pt", 12},
      {L"  9", 9},
      {L"\t10", 10},
      {L"-1", -1},
      {L"+3", 3},
      {L" -7x", -7},
      {L"abc", 0},
      {L"-", 0},
      {L"- 1", 0},
      {L"1 2", 1},
      {L"007", 7},
      {L"2147483647", INT_MAX},
      {L"-2147483648", INT_MIN},
      // Beyond the int range the value is held at the limit, never wraps.
      {L"2147483648", INT_MAX},
      {L"99999999999999999999", INT_MAX},
      {L"-2147483649", INT_MIN},
      {L"-99999999999999999999", INT_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, DecimalValue(c.text)) << testing::PrintToString(std::wstring(c.text));
}

// Sizes from 6 to 72 are kept, with both limits tested from either side. 0 also passes unchanged,
// as it leaves the height to the font mapper; negative sizes get the default.
TEST(UiFontPoints, SizesOutsideWhatADialogCanShowGiveTheDefault) {
  const struct {
    int fontSize, points;
  } cases[] = {{0, 0},
               {6, 6},
               {9, 9},
               {72, 72},
               {5, kDefaultUiFontPoints},
               {73, kDefaultUiFontPoints},
               {-9, kDefaultUiFontPoints},
               {99999999, kDefaultUiFontPoints},
               {INT_MIN, kDefaultUiFontPoints}};
  for (const auto& c : cases) EXPECT_EQ(c.points, UiFontPoints(c.fontSize)) << c.fontSize;
}

TEST(StripDotPrefix, DropsDotAndFollowingCharacter) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L".\\English.ini", L"English.ini"},
      {L"English.ini", L"English.ini"},
      {L"..\\English.ini", L"\\English.ini"},
      {L".", L""},
      {L".\\", L""},
      {L"", L""},
      {L"a.\\b.ini", L"a.\\b.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(c.out), StripDotPrefix(c.in)) << testing::PrintToString(std::wstring(c.in));
  EXPECT_EQ(L"C:\\Zentrova\\English.ini", LanguageFilePathFor(L"C:\\Zentrova\\", L".\\English.ini"));
  // The remaining backslash follows the one that ends the directory. The name therefore does not
  // lead to the parent directory.
  EXPECT_EQ(L"C:\\Zentrova\\\\English.ini", LanguageFilePathFor(L"C:\\Zentrova\\", L"..\\English.ini"));
  EXPECT_EQ(L"C:\\Zentrova\\", LanguageFilePathFor(L"C:\\Zentrova\\", L""));
}

// The form in which language.ini names its keys and sections: padded with zeros to four digits,
// letters in upper case.
TEST(LanguageKeyText, FourUpperCaseDigits) {
  EXPECT_EQ(L"0409", LanguageKeyText(0x0409));
  EXPECT_EQ(L"0C0A", LanguageKeyText(0x0C0A));
  EXPECT_EQ(L"0000", LanguageKeyText(0));
  EXPECT_EQ(L"FFFF", LanguageKeyText(0xFFFF));
}

// One start: the keys in file order, the stored position as text and the system language go in;
// section, identifier and the position to store come out.
struct ChoiceCase {
  const char* name;
  std::vector<std::wstring> keys;
  std::wstring stored;
  WORD system;
  std::wstring section;
  WORD id;
  // Without a value nothing is to be written, which is different from writing an empty text.
  std::optional<std::wstring> written;
};

// In "first of two matches" the system language 0x0409 meets the key 409 at position 1, since both
// are compared as numbers. Position 1 is stored, while the section becomes 0409, not 409. An empty
// text or -1 means no choice, but abc reads as 0 and selects the first key.
TEST(ChooseStartupSection, EveryPath) {
  const std::vector<std::wstring> three = {L"0409", L"0407", L"040C"};
  const ChoiceCase cases[] = {
      // Stored choice: the key itself is the section; nothing is written.
      {"stored 2", three, L"2", 0x0407, L"040C", 0x040C, std::nullopt},
      {"stored 0", three, L"0", 0x040C, L"0409", 0x0409, std::nullopt},
      {"stored with blanks", three, L"  1", 0x0409, L"0407", 0x0407, std::nullopt},
      {"stored text without digits is 0", three, L"abc", 0x0407, L"0409", 0x0409, std::nullopt},
      {"stored key spelled short", {L"409", L"40c"}, L"1", 0x0409, L"40c", 0x040C, std::nullopt},
      // System language: first matching key, its position stored, section in %04X form.
      {"empty, system listed", {L"0409", L"0407"}, L"", 0x0407, L"0407", 0x0407, L"1"},
      {"-1, system listed", {L"0409", L"0407"}, L"-1", 0x0407, L"0407", 0x0407, L"1"},
      {"lower-case key", {L"0409", L"040c"}, L"", 0x040C, L"040C", 0x040C, L"1"},
      {"first of two matches", {L"0407", L"409", L"0409"}, L"", 0x0409, L"0409", 0x0409, L"1"},
      // English: position 0 whatever the first key is.
      {"system not listed", {L"0407", L"0409"}, L"", 0x0419, L"0409", 0x0409, L"0"},
      {"no keys", {}, L"", 0x0407, L"0409", 0x0409, L"0"},
      {"no keys, stored 0", {}, L"0", 0x0407, L"0409", 0x0409, L"0"},
      // A stored position beyond the list counts as no choice.
      {"stored 3 of 3", three, L"3", 0x0407, L"0407", 0x0407, L"1"},
      {"stored huge", three, L"99999999999", 0x040C, L"040C", 0x040C, L"2"},
      {"stored beyond, system not listed", three, L"7", 0x0411, L"0409", 0x0409, L"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartupLanguage choice = ChooseStartupSection(c.keys, c.stored, c.system);
    EXPECT_EQ(c.section, choice.section);
    EXPECT_EQ(c.id, choice.languageId);
    // Both sides are optional, so a case with nullopt fails if any position at all is returned.
    EXPECT_EQ(c.written, choice.storedPosition);
  }
}

// The fallback to English lasts for one start. It stores 0 although 0409 stands at position 1
// here, and the next start reads this 0 as a real choice and takes 0407.
TEST(ChooseStartupSection, EnglishFallbackPositionPicksFirstKeyOnNextStart) {
  const std::vector<std::wstring> keys = {L"0407", L"0409"};
  StartupLanguage first = ChooseStartupSection(keys, L"", 0x0411);
  // Must stop the test when there is no value, because the next call dereferences it.
  ASSERT_TRUE(first.storedPosition);
  StartupLanguage next = ChooseStartupSection(keys, *first.storedPosition, 0x0411);
  EXPECT_EQ(L"0407", next.section);
  EXPECT_EQ(0x0407, next.languageId);
  EXPECT_FALSE(next.storedPosition);
}

// Valid positions run from 0 to one below the number of keys, so an empty list has none.
TEST(IsKeyPosition, Bounds) {
  const std::vector<std::wstring> keys = {L"0409", L"0407"};
  EXPECT_TRUE(IsKeyPosition(keys, 0));
  EXPECT_TRUE(IsKeyPosition(keys, 1));
  EXPECT_FALSE(IsKeyPosition(keys, 2));
  EXPECT_FALSE(IsKeyPosition(keys, -1));
  EXPECT_FALSE(IsKeyPosition({}, 0));
}

}  // namespace
