// Names and values: every setting's texts against what the controller operations carry,
// with the pages' ranges at both ends.
#include "tools/zentractl/core/ProfileTexts.h"

#include <gtest/gtest.h>

#include "tools/zentractl/core/CommandLine.h"

using namespace zentractl;

namespace {

// Checks the tool's text layer without any controller: setting texts become word values through
// ParseValue and go back through FormatValue, settings are looked up by name, and selectors and
// command lines are parsed. The larger tests walk a table of cases in one loop and stream the
// case's own text into the failure message, so a new case is a new row. The tests share no state.
// ASSERT stands where the next step would dereference or index a result that may not be there.
struct Conversion {
  const char* name;
  const char* text;
  Value value;            // what the operations read and write
  const char* formatted;  // how it is written back out
};

TEST(ProfileTexts, TextsMapOntoTheOperationsValues) {
  const Conversion cases[] = {
      {"sound-type", "buzzer", {1}, "buzzer"},
      {"sound-type", "MEDIA", {2}, "media"},
      {"sound-frequency", "500", {500}, "500"},
      {"sound-frequency", "3000", {3000}, "3000"},
      {"sound-duration", "5", {5}, "5"},
      {"sound-down", "on", {1}, "on"},
      {"sound-up", "Off", {0}, "off"},
      {"double-click-speed", "100", {100}, "100"},
      {"double-click-area", "60", {60}, "60"},
      {"hid-auto", "on", {1}, "on"},
      {"touch-mode", "drawing", {0}, "drawing"},
      {"touch-mode", "button", {1}, "button"},
      {"right-click", "on", {1}, "on"},
      {"right-click-time", "60", {60}, "60"},
      {"right-click-time", "300", {300}, "300"},
      {"edge-up", "-10", {-10}, "-10"},  // sent as FFF6 (EdgePositionToWord)
      {"edge-right", "+10", {10}, "10"},
      {"edge-left", "0", {0}, "0"},
      {"sensitivity", "100", {100}, "100"},
      {"sensitivity", "1000", {1000}, "1000"},
      {"hid-mode", "mouse", {2}, "mouse"},
      {"hid-mode", "digitizer", {3}, "digitizer"},
      {"display", "1", {0}, "1"},  // the word holds the 0-based number
      {"display", "9", {8}, "9"},
  };
  for (const auto& c : cases) {
    const SettingInfo* info = FindSetting(c.name);
    // Stops the test here, since info is dereferenced for its id just below.
    ASSERT_NE(info, nullptr) << c.name;
    std::string error;
    auto value = ParseValue(info->id, c.text, &error);
    ASSERT_TRUE(value) << c.name << " " << c.text << ": " << error;
    EXPECT_EQ(*value, c.value) << c.name << " " << c.text;
    // Both sides need not have the same spelling as the input: "MEDIA" parses to 2 and comes back
    // as "media", "+10" parses to 10 and comes back as "10". A missing text compares unequal to
    // the string, so it fails without being dereferenced.
    EXPECT_EQ(FormatValue(info->id, *value), std::string(c.formatted)) << c.name;
  }
}

TEST(ProfileTexts, ValuesJustOutsideThePagesRangesAreRefused) {
  // 499 and 3001 bracket the accepted 500..3000. Sensitivity 500 lies between accepted values but
  // is not one of the steps, and the raw word "1" is no substitute for "on". The twenty nines
  // exceed 64 bits, so an overflowing number has to be refused and not wrapped into the range.
  const std::pair<const char*, const char*> cases[] = {
      {"sound-frequency", "499"},  {"sound-frequency", "3001"},
      {"sound-duration", "51"},    {"double-click-speed", "99"},
      {"double-click-area", "61"}, {"right-click-time", "59"},
      {"right-click-time", "301"}, {"edge-up", "11"},
      {"edge-bottom", "-11"},      {"display", "0"},
      {"sensitivity", "600.0"},    {"sensitivity", "500"},
      {"sound-type", "3"},         {"right-click", "1"},
      {"hid-mode", "auto"},        {"touch-mode", ""},
      {"edge-up", "0x1"},          {"sound-duration", "99999999999999999999"},
  };
  for (const auto& [name, text] : cases) {
    // A fresh string for each case, so a message left by an earlier refusal cannot satisfy the
    // check below.
    std::string error;
    EXPECT_FALSE(ParseValue(FindSetting(name)->id, text, &error)) << name << " " << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ProfileTexts, LinearizationIsFiftyWordsDecimalOrHex) {
  std::string text;
  // Odd words are "0x" followed by the decimal digits of 10 + i: i = 1 gives 0x11 and i = 49 gives
  // 0x59. Even words are plain decimal. A comma is added where i divides by 7, and 49 does, so the
  // text also ends in a separator that the parser has to accept.
  for (int i = 0; i < kLinearizationWords; ++i)
    text += (i % 2 ? "0x" + std::to_string(10 + i) : std::to_string(i)) + (i % 7 ? " " : ", ");
  auto value = ParseValue(Setting::Linearization, text, nullptr);
  ASSERT_TRUE(value);
  ASSERT_EQ(value->size(), 50u);
  EXPECT_EQ((*value)[0], 0);
  EXPECT_EQ((*value)[1], 0x11);
  EXPECT_EQ((*value)[49], 0x59);
  // The largest 16-bit word in each place: formatting and parsing again must lose nothing.
  Value max(kLinearizationWords, 0xFFFF);
  EXPECT_EQ(ParseValue(Setting::Linearization, *FormatValue(Setting::Linearization, max), nullptr), max);
  // One word short of a full table gives no text at all, not a shorter list.
  Value tooShort(49, 0);
  EXPECT_FALSE(FormatValue(Setting::Linearization, tooShort));
}

TEST(ProfileTexts, HeldValuesOutsideTheRangesHaveNoText) {
  EXPECT_FALSE(FormatValue(Setting::TouchMode, {3}));
  EXPECT_FALSE(FormatValue(Setting::EdgeTop, {11}));
  EXPECT_FALSE(FormatValue(Setting::Sensitivity, {610}));
  EXPECT_FALSE(FormatValue(Setting::Display, {-1}));  // unread display number
  EXPECT_FALSE(FormatValue(Setting::RightClick, {-1}));
}

TEST(ProfileTexts, EveryNameIsFoundAndBelongsToOneScope) {
  // Taken by reference because the addresses are compared below; a copy would never match. A name
  // or id used by two entries would fail for one of them.
  for (const auto& s : AllSettings()) {
    ASSERT_EQ(FindSetting(s.name), &s);
    EXPECT_EQ(&Info(s.id), &s);
  }
  // Setting names are matched with their case, unlike value texts such as "MEDIA".
  EXPECT_EQ(FindSetting("Touch-Mode"), nullptr);
}

// ---- command line ------------------------------------------------------------------

TEST(CommandLine, SelectorsAreIndexPortOrName) {
  // index is -1 for the kinds that carry a text, and a prefix such as "name=" is cut from that
  // text. The prefix also settles doubtful cases: 42 alone would be an index, while COMPANEL is a
  // name because no number follows COM.
  struct Case {
    const char* text;
    ControllerSelector::Kind kind;
    int index;
    const char* selectorText;
  } cases[] = {
      {"0", ControllerSelector::Index, 0, ""},
      {"12", ControllerSelector::Index, 12, ""},
      {"COM5", ControllerSelector::Port, -1, "COM5"},
      {"com12", ControllerSelector::Port, -1, "com12"},
      {"/dev/ttyUSB0", ControllerSelector::Port, -1, "/dev/ttyUSB0"},
      {"SERPANEL-1", ControllerSelector::Name, -1, "SERPANEL-1"},
      {"COMPANEL", ControllerSelector::Name, -1, "COMPANEL"},
      {"name=42", ControllerSelector::Name, -1, "42"},
      {"port=COM3", ControllerSelector::Port, -1, "COM3"},
      {"index=3", ControllerSelector::Index, 3, ""},
  };
  for (const auto& c : cases) {
    const ControllerSelector s = ParseSelector(c.text);
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.index, c.index) << c.text;
    EXPECT_EQ(s.text, c.selectorText) << c.text;
  }
  // Ports are compared without regard to case, names with it: "com5" finds COM5, but "a" does not
  // find the panel A.
  EXPECT_TRUE(SelectorMatches(ParseSelector("com5"), 1, "A", "COM5"));
  EXPECT_FALSE(SelectorMatches(ParseSelector("a"), 1, "A", "COM5"));
}

TEST(CommandLine, CommandsTakeTheirArgumentsAndNothingElse) {
  // Records a refused command line as a failure and hands back an empty CommandLine, so the
  // remaining checks of the test still run.
  auto ok = [](std::vector<std::string> args) {
    auto parsed = ParseCommandLine(args);
    if (auto* e = std::get_if<std::string>(&parsed)) {
      ADD_FAILURE() << *e;
      return CommandLine{};
    }
    return std::get<CommandLine>(parsed);
  };
  CommandLine a = ok({"apply", "p.ini", "--all", "--dry-run"});
  EXPECT_EQ(a.command, Command::Apply);
  EXPECT_EQ(a.file, "p.ini");
  EXPECT_EQ(a.controller.kind, ControllerSelector::All);
  EXPECT_TRUE(a.dryRun);
  CommandLine s = ok({"set", "COM5", "edge-up=3", "linearization=1 2"});
  EXPECT_EQ(s.controller.kind, ControllerSelector::Port);
  ASSERT_EQ(s.assignments.size(), 2u);
  // The value keeps its space, and two words pass although a table needs fifty: the command line
  // only splits name from value and leaves the value unchecked.
  EXPECT_EQ(s.assignments[1].second, "1 2");
  // "name=A" has the shape of an assignment but is taken as the selector, because it stands first
  // after the command.
  EXPECT_EQ(ok({"set", "name=A", "touch-mode=button"}).controller.text, "A");
  EXPECT_TRUE(ok({"show", "1", "--json"}).json);
  // With a single argument export takes it as the file, and the controller stays at the default.
  EXPECT_EQ(ok({"export", "out.ini"}).controller.kind, ControllerSelector::Default);
  EXPECT_EQ(ok({"check", "p.ini", "--expect", "2", "--json"}).expect, 2);
  EXPECT_TRUE(ok({"check", "p.ini", "--expect=12", "--json"}).json);
  EXPECT_EQ(ok({"apply", "p.ini", "--all", "--expect", "3"}).expect, 3);
  EXPECT_EQ(ok({"report", "support.txt"}).file, "support.txt");

  // Each row breaks one rule: a missing or surplus argument, two ways of choosing controllers at
  // once, or an option the command does not take. For --expect, 0, -1, 100 and a word are refused.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frobnicate"},
      {"apply"},
      {"apply", "p.ini", "0", "--all"},
      {"apply", "p.ini", "0", "1"},
      {"check", "p.ini", "--dry-run"},
      {"list", "--all"},
      {"set", "0"},
      {"set", "edge-up=1"},
      {"set", "0", "edge-up"},
      {"export"},
      {"show", "0", "1"},
      {"check", "p.ini", "--expect"},
      {"check", "p.ini", "--expect", "0"},
      {"check", "p.ini", "--expect", "-1"},
      {"check", "p.ini", "--expect", "two"},
      {"apply", "p.ini", "--expect=100"},
      {"set", "0", "edge-up=1", "--expect", "1"},
      {"apply", "p.ini", "--json"},
      {"report"},
      {"report", "a.txt", "0"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a2 : args) joined += a2 + " ";
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseCommandLine(args))) << joined;
  }
}

}  // namespace
