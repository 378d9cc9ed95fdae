/*
 * Checks choosing and switching the language against real language.ini files in temporary
 * directories. Each test writes such a file, calls ChooseStartupLanguageIn or SwitchLanguageIn and
 * looks at what came of it: the shared CurrentLanguageId, LanguageFilePath and UiFont, and the
 * position stored in the file. The system language is passed in, so the results do not depend on
 * the machine. Switching is tested after a start, which sets the font and the first language.
 */
#include "text/LanguageSelection.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "controller/ProgramPath.h"
#include "text/IniTextFile.h"
#include "text/UiFont.h"

namespace {

// language.ini with the given LANGUAGES keys (each with a section naming "<key>.ini" and
// FONT SIZE 9) and the stored CURRENT LANGUAGE line (none when null).
std::wstring LanguageIni(const std::vector<std::wstring>& keys, const wchar_t* current) {
  std::wstring text = L"[LANGUAGES]\r\n";
  for (const auto& key : keys) text += key + L"=Name " + key + L"\r\n";
  if (current) text += std::wstring(L"[SELECTED LANGUAGE]\r\nCURRENT LANGUAGE=") + current + L"\r\n";
  for (const auto& key : keys) text += L"[" + key + L"]\r\nINIFILE=.\\" + key + L".ini\r\nFONT SIZE=9\r\n";
  return text;
}

std::wstring StoredCurrent(const TempDir& dir) {
  return IniTextFile(dir.File(L"language.ini")).GetString(L"SELECTED LANGUAGE", L"CURRENT LANGUAGE", L"<none>");
}

LONG FontHeight(HFONT font) {
  LOGFONTW info = {};
  // 1 marks a missing or deleted font. It cannot be mistaken for a height, as ExpectedHeight gives
  // only 0 or negative values for the sizes used here.
  if (!font || GetObjectW(font, sizeof info, &info) != sizeof info) return 1;
  return info.lfHeight;
}

LONG ExpectedHeight(int points) {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Sizes are in tenths of a point, 720 to the inch. At 96 dpi, 9 points give 96 * 90 / 720 = 12,
  // so the height is -12. The minus sign asks for the height of the characters without internal
  // leading.
  return -MulDiv(dpi, points * 10, 720);
}

// Resets the shared identifier and path before each test, so a value left by an earlier test
// cannot satisfy an expectation. UiFont is not reset and carries over until the next start
// replaces it.
class LanguageSelection : public testing::Test {
 protected:
  void SetUp() override {
    CurrentLanguageId = 0;
    LanguageFilePath.clear();
  }
  TempDir dir;
};

struct StartCase {
  const char* name;
  std::vector<std::wstring> keys;
  const wchar_t* stored;  // CURRENT LANGUAGE line; null: no such section
  WORD system;
  WORD expectedId;
  const wchar_t* expectedFile;    // text file name below the directory
  const wchar_t* expectedStored;  // CURRENT LANGUAGE afterwards
  bool written;
};

// Follows each choice through to its effects. In the lower-case case the section is looked up as
// 040C although the file says [040c]; this works because private-profile names ignore case, and
// the path shows the file's own spelling, 040c.ini.
TEST_F(LanguageSelection, StartupChoiceAgainstRealFiles) {
  const std::vector<std::wstring> three = {L"0409", L"0407", L"040C"};
  const StartCase cases[] = {
      {"stored choice", three, L"2", 0x0407, 0x040C, L"040C.ini", L"2", false},
      {"stored text without digits", three, L"abc", 0x0407, 0x0409, L"0409.ini", L"abc", false},
      {"empty, system language listed", {L"0409", L"0407"}, L"", 0x0407, 0x0407, L"0407.ini", L"1", true},
      {"-1, system language listed", {L"0409", L"0407"}, L"-1", 0x0407, 0x0407, L"0407.ini", L"1", true},
      {"no stored section", {L"0409", L"0407"}, nullptr, 0x0407, 0x0407, L"0407.ini", L"1", true},
      {"lower-case key and section", {L"0409", L"040c"}, L"", 0x040C, 0x040C, L"040c.ini", L"1", true},
      {"system language not listed", {L"0407", L"0409"}, L"", 0x0419, 0x0409, L"0409.ini", L"0", true},
      {"stored beyond the list", three, L"3", 0x040C, 0x040C, L"040C.ini", L"2", true},
      {"stored beyond, system not listed", three, L"12", 0x0419, 0x0409, L"0409.ini", L"0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory for each case, so that the position stored by one case is not read by the next.
    TempDir run;
    const std::wstring ini = run.File(L"language.ini");
    WriteUtf16File(ini, LanguageIni(c.keys, c.stored));
    // The whole file is compared, not just the stored value: writing the same value again could
    // still change the bytes.
    const std::string before = ReadBytes(ini);
    ChooseStartupLanguageIn(run.Path(), c.system);
    EXPECT_EQ(c.expectedId, CurrentLanguageId);
    EXPECT_EQ(run.Path() + c.expectedFile, LanguageFilePath);
    EXPECT_EQ(c.expectedStored, StoredCurrent(run));
    if (!c.written) {
      EXPECT_EQ(before, ReadBytes(ini)) << "nothing is written for a stored choice";
    }
    EXPECT_EQ(ExpectedHeight(9), FontHeight(UiFont));
  }
}

// The two starts differ only in what the first one stored. It falls back to English and stores 0,
// and 0 is the position of 0407.
TEST_F(LanguageSelection, EnglishFallbackOnNextStartSelectsFirstKey) {
  WriteUtf16File(dir.File(L"language.ini"), LanguageIni({L"0407", L"0409"}, L""));
  ChooseStartupLanguageIn(dir.Path(), 0x0419);
  EXPECT_EQ(0x0409, CurrentLanguageId);
  ChooseStartupLanguageIn(dir.Path(), 0x0419);
  EXPECT_EQ(0x0407, CurrentLanguageId);
  EXPECT_EQ(dir.File(L"0407.ini"), LanguageFilePath);
}

// With no file there are no keys, so position 0 is stored, and that write creates the file. It has
// no INIFILE entry, and the path is therefore the bare directory.
TEST_F(LanguageSelection, MissingLanguageIniFallsToEnglishAndCreatesIt) {
  ChooseStartupLanguageIn(dir.Path(), 0x0407);
  EXPECT_EQ(0x0409, CurrentLanguageId);
  EXPECT_EQ(dir.Path(), LanguageFilePath);
  EXPECT_TRUE(FileExists(dir.File(L"language.ini")));
  EXPECT_EQ(L"0", StoredCurrent(dir));
  EXPECT_EQ(0, FontHeight(UiFont)) << "size 0 leaves the height to the font mapper";
  EXPECT_NE(nullptr, UiFont);
}

// Runs the path and size rules through a whole start. 12pt is read as 12, while 99999999 and -40
// lie outside the accepted range and give 9 points. Position 0 is stored in each case, so the
// system language plays no part.
TEST_F(LanguageSelection, InifileRuleAndFontSize) {
  struct Case {
    const wchar_t* inifile;
    const wchar_t* fontSize;
    const wchar_t* file;
    int points;
  };
  const Case cases[] = {
      {L".\\English.ini", L"9", L"English.ini", 9},       {L"English.ini", L"12pt", L"English.ini", 12},
      {L"..\\English.ini", L" 10", L"\\English.ini", 10}, {L"", L"", L"", 0},
      {L"English.ini", L"99999999", L"English.ini", 9},  // would black out every dialog
      {L"English.ini", L"-40", L"English.ini", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.inifile)));
    TempDir run;
    WriteUtf16File(run.File(L"language.ini"),
                   std::wstring(L"[LANGUAGES]\r\n0409=English\r\n"
                                L"[SELECTED LANGUAGE]\r\nCURRENT LANGUAGE=0\r\n[0409]\r\nINIFILE=") +
                       c.inifile + L"\r\nFONT SIZE=" + c.fontSize + L"\r\n");
    ChooseStartupLanguageIn(run.Path(), 0x0409);
    EXPECT_EQ(run.Path() + c.file, LanguageFilePath);
    EXPECT_EQ(ExpectedHeight(c.points), FontHeight(UiFont));
  }
}

TEST_F(LanguageSelection, FontIsReplacedNotLeaked) {
  WriteUtf16File(dir.File(L"language.ini"), LanguageIni({L"0409"}, L"0"));
  ChooseStartupLanguageIn(dir.Path(), 0x0409);
  // The handle is kept because the second start overwrites UiFont.
  HFONT first = UiFont;
  ChooseStartupLanguageIn(dir.Path(), 0x0409);
  EXPECT_NE(nullptr, UiFont);
  LOGFONTW info;
  // GetObjectW returns 0 for a handle that no longer names an object.
  EXPECT_EQ(0, GetObjectW(first, sizeof info, &info)) << "the old font is deleted";
  LOGFONTW current = {};
  ASSERT_EQ(static_cast<int>(sizeof current), GetObjectW(UiFont, sizeof current, &current));
  // GetObjectW reports the face name as it was requested, not the font that the mapper picked for
  // it, so the result is the same on every machine.
  EXPECT_STREQ(L"DEFAULT", current.lfFaceName);
  EXPECT_EQ(DEFAULT_CHARSET, current.lfCharSet);
}

TEST_F(LanguageSelection, SwitchStoresPositionAndLeavesFont) {
  WriteUtf16File(dir.File(L"language.ini"), LanguageIni({L"0409", L"0407", L"040c"}, L"0"));
  ChooseStartupLanguageIn(dir.Path(), 0x0409);
  HFONT font = UiFont;

  // Positions count from 0 in file order, so 2 stands for the key 040c.
  SwitchLanguageIn(dir.Path(), 2);
  EXPECT_EQ(0x040C, CurrentLanguageId);
  EXPECT_EQ(dir.File(L"040c.ini"), LanguageFilePath);
  EXPECT_EQ(L"2", StoredCurrent(dir));
  // The handle itself is compared: switching must not create a new font, since controls may still
  // be using the current one.
  EXPECT_EQ(font, UiFont);

  SwitchLanguageIn(dir.Path(), 1);
  EXPECT_EQ(0x0407, CurrentLanguageId);
  EXPECT_EQ(L"1", StoredCurrent(dir));

  // The next start takes the stored position.
  ChooseStartupLanguageIn(dir.Path(), 0x0409);
  // The system language passed in is English and listed, yet the stored 1 takes precedence and
  // selects 0407.
  EXPECT_EQ(0x0407, CurrentLanguageId);
}

TEST_F(LanguageSelection, SwitchOutsideTheKeyListChangesNothing) {
  const std::wstring ini = dir.File(L"language.ini");
  WriteUtf16File(ini, LanguageIni({L"0409", L"0407"}, L"1"));
  ChooseStartupLanguageIn(dir.Path(), 0x0409);
  const std::string before = ReadBytes(ini);
  // With two keys, 2 is the first position past the end. All of these must leave the identifier,
  // the path and the file as the start set them.
  for (int selection : {2, 3, -1, 1000000}) {
    SwitchLanguageIn(dir.Path(), selection);
    EXPECT_EQ(0x0407, CurrentLanguageId) << selection;
    EXPECT_EQ(dir.File(L"0407.ini"), LanguageFilePath) << selection;
  }
  EXPECT_EQ(before, ReadBytes(ini));
}

TEST(LanguageIniPath, BesideTheProgram) {
  // Stops the test when the directory is unknown, since the next line dereferences the optional.
  ASSERT_TRUE(ProgramDirectory());
  EXPECT_EQ(*ProgramDirectory() + L"language.ini", LanguageIniPath());
}

}  // namespace
