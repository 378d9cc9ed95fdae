// Profiles as a whole: what a good file yields and, for each way a file can be bad,
// the line named and that nothing of it is taken.
#include "tools/zentractl/core/Profile.h"

#include <gtest/gtest.h>

#include "tools/zentractl/core/Diff.h"

using namespace zentractl;

namespace {

const std::string kHeader = "zentrova-profile 1\n";

// Reports each parse error with the whole text, then returns an empty profile; the test runs on,
// so checks that index into the result need an ASSERT on the size first.
Profile Good(const std::string& text) {
  auto parsed = ParseProfile(text);
  if (auto* errors = std::get_if<std::vector<ProfileError>>(&parsed)) {
    for (const auto& e : *errors) ADD_FAILURE() << "line " << e.line << ": " << e.message << "\n" << text;
    return {};
  }
  return std::get<Profile>(parsed);
}

// The header need not be the first line: here a byte-order mark and two comments come before it.
// Spaces around = and inside the brackets, a capital in a choice word and a trailing comment after
// ; make no difference to what is read.
TEST(Profile, ReadsEverySectionKindWithCommentsBomAndCrLf) {
  const Profile p = Good(
      "\xEF\xBB\xBF; a fleet profile\r\n"
      "# another comment\r\n"
      "zentrova-profile 1   ; version\r\n"
      "\r\n"
      "[library]\r\n"
      "sound-type = Media\r\n"
      "sound-frequency=2000 ; Hz\r\n"
      "[controller *]\r\n"
      "touch-mode = button\r\n"
      "edge-up = -10\r\n"
      "[controller name=SERPANEL-1]\r\n"
      "edge-up = 4\r\n"
      "sensitivity = 800\r\n"
      "[ controller   port=com5 ]\r\n"
      "display = 2\r\n");
  ASSERT_EQ(p.library.size(), 2u);
  EXPECT_EQ(p.library[0].setting, Setting::SoundType);
  // A value is a list, with one element for a plain setting; the word Media, despite its capital,
  // is stored as the number 2.
  EXPECT_EQ(p.library[0].value, Value{2});
  EXPECT_EQ(p.library[1].value, Value{2000});
  ASSERT_EQ(p.controllers.size(), 3u);
  EXPECT_EQ(p.controllers[1].kind, SelectorKind::Name);
  EXPECT_EQ(p.controllers[1].text, "SERPANEL-1");
  EXPECT_EQ(p.controllers[2].kind, SelectorKind::Port);
  EXPECT_EQ(p.controllers[2].values[0].line, 15);
}

// Precedence is settled per setting and not by position: port beats name, name beats *. The
// sections stand from strongest to weakest, so a "last one wins" rule would fail. For A on COM5,
// edge-up is 1 from the port section, edge-left 2 from the name section and edge-right 3 from *.
TEST(Profile, TheMostSpecificSectionWins) {
  const Profile p = Good(kHeader +
                         "[controller port=COM5]\nedge-up = 1\n"
                         "[controller name=A]\nedge-up = 2\nedge-left = 2\n"
                         "[controller *]\nedge-up = 3\nedge-left = 3\nedge-right = 3\n");
  Values a5, a6, b6;
  // The port is given as com5 and still matches COM5; names, in contrast, are compared exactly.
  EXPECT_TRUE(DesiredFor(p, "A", "com5", &a5));
  EXPECT_EQ(a5, (Values{{Setting::EdgeTop, {1}}, {Setting::EdgeRight, {3}}, {Setting::EdgeLeft, {2}}}));
  EXPECT_TRUE(DesiredFor(p, "A", "COM6", &a6));
  EXPECT_EQ(a6[Setting::EdgeTop], Value{2});
  EXPECT_TRUE(DesiredFor(p, "B", "COM6", &b6));
  EXPECT_EQ(b6[Setting::EdgeTop], Value{3});

  const Profile named = Good(kHeader + "[controller name=A]\nedge-up = 2\n");
  Values none;
  EXPECT_FALSE(DesiredFor(named, "a", "COM5", &none)) << "names are matched exactly";
  EXPECT_TRUE(none.empty());
}

struct BadCase {
  const char* what;
  std::string text;
  int line;
  const char* says;  // part of the message
};

TEST(Profile, BadFilesNameTheirLine) {
  const std::string lin49(std::string("linearization = ") + std::string(49 * 2, ' ').replace(0, 0, ""));
  std::string words49, words50big;
  // One table is a word short of the 50 needed. The other has 50, but its last is 0x10000, one
  // above the largest 16-bit value 0xFFFF; the message counts from 0 and so calls it word 49.
  for (int i = 0; i < 49; ++i) words49 += "1 ";
  for (int i = 0; i < 49; ++i) words50big += "0 ";
  words50big += "0x10000";
  // A fault made by two lines is reported at one of them: a repeated key at its second place,
  // naming the first; hid-mode, not hid-auto, when the library chooses the mode. The text with the
  // zero byte gives its length, 11, because a plain literal would end at the zero. The oversized
  // file exceeds the limit by just the header's length and is otherwise one long comment.
  const BadCase cases[] = {
      {"no header at all", "[library]\nsound-type = buzzer\n", 1, "starts with"},
      {"an empty file", "", 0, "not a profile"},
      {"only comments", "; nothing\n\n", 0, "not a profile"},
      {"a later version", "zentrova-profile 2\n", 1, "version"},
      {"a key before any section", kHeader + "touch-mode = drawing\n", 2, "before the first section"},
      {"an unknown name", kHeader + "[controller *]\ntouch-mode = drawing\ntouch-mood = button\n", 4,
       "unknown setting"},
      {"a value out of range", kHeader + "[library]\nsound-frequency = 3001\n", 3, "outside 500..3000"},
      {"an edge beyond 10 %", kHeader + "[controller *]\nedge-left = -11\n", 3, "outside -10..10"},
      {"a sensitivity between the items", kHeader + "[controller *]\nsensitivity = 650\n", 3, "not one of"},
      {"a word for a choice", kHeader + "[controller *]\ntouch-mode = drawn\n", 3, "drawing | button"},
      {"a number that is not one", kHeader + "[library]\nsound-duration = 2O\n", 3, "whole number"},
      {"a display beyond the map", kHeader + "[controller *]\ndisplay = 10\n", 3, "outside 1..9"},
      {"a short linearization table", kHeader + "[controller *]\nlinearization = " + words49 + "\n", 3, "49 words"},
      {"a linearization word beyond 16 bits", kHeader + "[controller *]\nlinearization = " + words50big + "\n", 3,
       "word 49"},
      {"a duplicate key", kHeader + "[controller *]\nedge-up = 1\n\nedge-up = 2\n", 5, "first on line 3"},
      {"a duplicate section", kHeader + "[controller name=A]\n[library]\n[controller name=A]\n", 4, "twice"},
      {"a port section given twice in other case", kHeader + "[controller port=COM5]\n[controller port=com5]\n", 3,
       "twice"},
      {"a malformed line", kHeader + "[library]\nsound-type buzzer\n", 3, "name = value"},
      {"an unclosed section", kHeader + "[library\n", 2, "ends with"},
      {"an unknown section", kHeader + "[display]\n", 2, "unknown section"},
      {"an unknown selector", kHeader + "[controller serial=7]\n", 2, "selector"},
      {"an empty selector", kHeader + "[controller name=]\n", 2, "names nothing"},
      {"a library setting under a controller", kHeader + "[controller *]\nsound-type = buzzer\n", 3, "[library]"},
      {"a controller setting under the library", kHeader + "[library]\ntouch-mode = button\n", 3, "[controller"},
      {"a missing value", kHeader + "[library]\nsound-up =\n", 3, "no value"},
      {"both play sounds on", kHeader + "[library]\nsound-down = on\nsound-up = on\n", 4, "exclusive"},
      {"a HID mode while the library chooses", kHeader + "[library]\nhid-auto = on\n[controller *]\nhid-mode = mouse\n",
       5, "hid-auto"},
      {"bytes that are not UTF-8", kHeader + "[controller name=\xC3(]\n", 2, "UTF-8"},
      {"a zero byte", kHeader + std::string("[library]\0\n", 11), 2, "zero byte"},
      {"a lone continuation byte", kHeader + "; \x80\n", 2, "cannot start"},
      {"a character cut short at the line's end", kHeader + "[controller name=A\xE2\x82]\n", 2, "cut short"},
      {"a surrogate (U+D800)", kHeader + "; \xED\xA0\x80\n", 2, "surrogate"},
      {"a surrogate in a value (U+DFFF)", kHeader + "[controller name=\xED\xBF\xBF]\n", 2, "surrogate"},
      {"an overlong two-byte '/'", kHeader + "; \xC0\xAF\n", 2, "overlong"},
      {"an overlong three-byte '/'", kHeader + "; \xE0\x80\xAF\n", 2, "overlong"},
      {"an overlong four-byte U+FFFF", kHeader + "; \xF0\x8F\xBF\xBF\n", 2, "overlong"},
      {"U+110000", kHeader + "; \xF4\x90\x80\x80\n", 2, "above U+10FFFF"},
      {"a five-byte form", kHeader + "; \xF8\x88\x80\x80\x80\n", 2, "cannot start"},
      {"an expected count of none", kHeader + "controllers = 0\n", 2, "1..99"},
      {"an expected count that is no number", kHeader + "controllers = two\n", 2, "1..99"},
      {"an expected count given twice", kHeader + "controllers = 2\ncontrollers = 3\n", 3, "first on line 2"},
      {"an expected count inside a section", kHeader + "[controller *]\ncontrollers = 2\n", 3, "unknown setting"},
      {"a file far too large", kHeader + std::string(kMaxProfileBytes, ';'), 0, "KiB"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseProfile(c.text);
    auto* errors = std::get_if<std::vector<ProfileError>>(&parsed);
    ASSERT_NE(errors, nullptr) << c.what;
    // One fault, one message: an error must not set off follow-up errors on later lines.
    ASSERT_EQ(errors->size(), 1u) << c.what << ": " << errors->front().message;
    const ProfileError& error = errors->front();
    EXPECT_EQ(error.line, c.line) << c.what << ": " << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.what << ": " << error.message;
  }
}

// Counterpart to the refused sequences above: those just inside the limits must pass, in a comment
// too, since comments are checked as well. The name comes back byte for byte.
TEST(Profile, ValidUtf8AtEveryLengthIsRead) {
  // The last code point of each length and the first beyond the surrogates.
  const Profile p = Good(kHeader +
                         "; \x7F \xDF\xBF \xEF\xBF\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF\n"
                         "[controller name=\xE8\xA7\xB8\xE6\x8E\xA7-\xF0\x9F\x96\x90]\nedge-up = 1\n");
  ASSERT_EQ(p.controllers.size(), 1u);
  EXPECT_EQ(p.controllers[0].text, "\xE8\xA7\xB8\xE6\x8E\xA7-\xF0\x9F\x96\x90");
}

TEST(Profile, EveryFaultIsReportedWithItsLineAndNothingIsTaken) {
  const std::string text = kHeader +
                           "[library]\n"
                           "sound-frequency = 9000\n"  // 3
                           "sound-up = on\n"           // 4: with 5, both on (found at the end)
                           "sound-down = on\n"
                           "[controller port=COM5]\n"
                           "edge-up = 11\n"                // 7
                           "touch-mood = button\n"         // 8
                           "; \xED\xA0\x80 a surrogate\n"  // 9
                           "[controller serial=7]\n"       // 10
                           "sensitivity = 650\n"           // 11: checked although its section is refused
                           "sound-type = buzzer\n"         // 12: in a refused section its scope is not judged
                           "[controller port=com5]\n"      // 13
                           "edge-up = 1\n"
                           "edge-up = 2\n";  // 15
  auto parsed = ParseProfile(text);
  auto* errors = std::get_if<std::vector<ProfileError>>(&parsed);
  ASSERT_NE(errors, nullptr);
  std::vector<int> lines;
  for (const auto& e : *errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 7, 8, 9, 10, 11, 13, 15}));
}

// 0 means no count was given. The comment after 3 is cut off before the number is read, and a
// count passed to FormatProfile reads back the same.
TEST(Profile, TheExpectedCountStandsBeforeTheSections) {
  const Profile p = Good(kHeader + "controllers = 3  ; the hall's panels\n[controller *]\nedge-up = 1\n");
  EXPECT_EQ(p.expectedControllers, 3);
  EXPECT_EQ(p.expectedLine, 2);
  EXPECT_EQ(Good(kHeader + "[controller *]\n").expectedControllers, 0);
  const Profile exported = Good(FormatProfile({}, {}, 2));
  EXPECT_EQ(exported.expectedControllers, 2);
}

// Export and parse must be exact inverses for values a profile can hold. Display is stored as 0
// although the file accepts 1..9, so the number written differs from the one stored.
TEST(Profile, ExportedTextReadsBackToTheSameValues) {
  Values library{{Setting::SoundType, {1}}, {Setting::SoundDown, {0}}, {Setting::DoubleClickArea, {60}}};
  Value table;
  // The words all differ, from 7 up to 49007, so a lost or swapped word would show, and they fit
  // in 16 bits.
  for (int i = 0; i < kLinearizationWords; ++i) table.push_back(i * 1000 + 7);
  ExportSection a{
      SelectorKind::Name, "SERPANEL-1", "controller 0", {{Setting::EdgeTop, {-3}}, {Setting::Linearization, table}}};
  ExportSection b{SelectorKind::Port, "COM6", "", {{Setting::TouchMode, {1}}, {Setting::Display, {0}}}};
  const Profile p = Good(FormatProfile(library, {a, b}));
  EXPECT_EQ(LibraryValues(p), library);
  Values wantA, wantB;
  // Each query matches one section only, so no merging hides a wrong value: this one is not on
  // COM6, and OTHER below has no name section.
  ASSERT_TRUE(DesiredFor(p, "SERPANEL-1", "COM5", &wantA));
  EXPECT_EQ(wantA, a.values);
  ASSERT_TRUE(DesiredFor(p, "OTHER", "COM6", &wantB));
  EXPECT_EQ(wantB, b.values);
}

TEST(Profile, AValueNoProfileCanHoldIsExportedAsAComment) {
  // Report mode 3 and an edge word of 0x0100 are on the controller but no page sets them.
  ExportSection s{
      SelectorKind::All, "", "", {{Setting::TouchMode, {3}}, {Setting::EdgeTop, {256}}, {Setting::EdgeLeft, {2}}}};
  const std::string text = FormatProfile({}, {s});
  EXPECT_NE(text.find("; touch-mode: the controller holds 3"), std::string::npos) << text;
  const Profile p = Good(text);
  Values want;
  // The two commented settings vanish on reading back instead of failing the parse; only edge-left
  // remains.
  DesiredFor(p, "X", "COM1", &want);
  EXPECT_EQ(want, (Values{{Setting::EdgeLeft, {2}}}));
}

TEST(Diff, OnlyWhatDiffersAndTheLinearizationTableInOneLine) {
  Value held(kLinearizationWords, 5), wanted(kLinearizationWords, 5);
  wanted[0] = 6;
  wanted[49] = 0xFFFF;
  const Values want{{Setting::EdgeTop, {0}},
                    {Setting::TouchMode, {1}},
                    {Setting::Linearization, wanted},
                    {Setting::Sensitivity, {600}}};
  const Values have{{Setting::EdgeTop, {3}}, {Setting::TouchMode, {1}}, {Setting::Linearization, held}};
  // touch-mode is equal and drops out. The rest comes in the order of the settings, not as listed
  // in want: sensitivity precedes the table. Having no held value also counts as a difference,
  // shown as "(not read)".
  const auto d = Compare(want, have);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].setting, Setting::EdgeTop);
  EXPECT_EQ(DescribeDifference(d[0]), "edge-up: holds 3, profile 0");
  EXPECT_EQ(d[1].setting, Setting::Sensitivity);
  EXPECT_EQ(DescribeDifference(d[1]), "sensitivity: holds (not read), profile 600");
  EXPECT_EQ(d[2].words, (std::vector<int>{0, 49}));
  EXPECT_EQ(DescribeDifference(d[2]),
            "linearization: 2 of 50 words differ: word 0 holds 5, profile 6; word 49 holds 5, profile 65535");
  EXPECT_TRUE(Compare(have, have).empty());

  // Another panel's calibration: every word differs, and it is still one line.
  Value other(kLinearizationWords, 9);
  const auto whole = Compare({{Setting::Linearization, other}}, {{Setting::Linearization, held}});
  const std::string line = DescribeDifference(whole.at(0));
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // rfind with position 0 asks whether the line starts with this text. The listing stops early and
  // ends in "; ..." instead of naming all 50 words.
  EXPECT_EQ(line.rfind("linearization: 50 of 50 words differ: word 0 holds 5, profile 9;", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 5), "; ...") << line;
  EXPECT_EQ(DescribeDifference(Compare({{Setting::Linearization, other}}, {}).at(0))
                .rfind("linearization: holds (not read)", 0),
            0u);
}

// 3 has no word in a profile, so the held side shows the bare number, while the wanted 0 shows as
// its word, drawing.
TEST(Diff, AHeldValueNoProfileCanHoldShowsRaw) {
  const auto d = Compare({{Setting::TouchMode, {0}}}, {{Setting::TouchMode, {3}}});
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(DescribeDifference(d[0]), "touch-mode: holds 3 (no profile value), profile drawing");
}

}  // namespace
