// A fleet check never passes on a panel that is not there: for each way a profile or
// the command line names a controller, what is reported missing.
#include "tools/zentractl/core/Fleet.h"

#include <gtest/gtest.h>

using namespace zentractl;

namespace {

Profile Parsed(const std::string& sections) {
  auto parsed = ParseProfile("zentrova-profile 1\n" + sections);
  if (auto* errors = std::get_if<std::vector<ProfileError>>(&parsed)) {
    ADD_FAILURE() << errors->front().message;
    return {};
  }
  return std::get<Profile>(parsed);
}

const std::vector<FoundController> kBoth = {{0, "SERPANEL-1", "COM5"}, {1, "TOUCHPANEL-2", "COM6"}};
const std::vector<FoundController> kOnlyCom5 = {{0, "SERPANEL-1", "COM5"}};
const std::vector<FoundController> kNone = {};

struct FleetCase {
  const char* what;
  std::string profile;
  std::vector<FoundController> found;
  FleetScope scope;
  std::vector<std::string> missing;  // each a part of one line, in order
};

TEST(Fleet, WhatIsMissing) {
  // The third number is the expected count, 0 asking for none; the second flag stands for --all; a
  // false first flag stands for one CONTROLLER named on the command line.
  const FleetScope whole{true, false, 0}, all{true, true, 0}, one{false, false, 0};
  // [controller *] is met by any one controller, so a second panel that stays silent shows up only
  // through its own section or a count. The count must match exactly: with 2 expected, 1 is too
  // few; with 1 expected, 2 is too many. When several things are missing, the count's line comes
  // first, then --all, then the sections.
  const FleetCase cases[] = {
      {"every section finds its panel", "[controller port=COM5]\n[controller name=TOUCHPANEL-2]\n", kBoth, whole, {}},
      {"a port section for a silent panel",
       "[controller *]\n[controller port=com6]\nedge-up = 1\n",
       kOnlyCom5,
       whole,
       {"no controller for [controller port=com6] (line 3)"}},
      {"a name section for a panel not found",
       "[controller name=TOUCHPANEL-2]\n",
       kOnlyCom5,
       all,
       {"[controller name=TOUCHPANEL-2] (line 2)"}},
      {"names are exact", "[controller name=serpanel-1]\n", kOnlyCom5, whole, {"name=serpanel-1"}},
      {"[controller *] with no controller at all",
       "[controller *]\n",
       kNone,
       whole,
       {"no controller at all for [controller *] (line 2)"}},
      {"--all with no controller and only library settings",
       "[library]\nsound-type = buzzer\n",
       kNone,
       all,
       {"--all: no controller found"}},
      {"no CONTROLLER, only library settings, no controller", "[library]\nsound-type = buzzer\n", kNone, whole, {}},
      {"[controller *] alone cannot see a silent second panel", "[controller *]\n", kOnlyCom5, all, {}},
      {"the profile's count sees it",
       "controllers = 2\n[controller *]\n",
       kOnlyCom5,
       {true, true, 2},
       {"expected 2 controller(s), found 1 (SERPANEL-1 on COM5)"}},
      {"more than expected is as wrong",
       "[controller *]\n",
       kBoth,
       {true, false, 1},
       {"expected 1 controller(s), found 2"}},
      {"the count met", "[controller *]\n", kBoth, {true, false, 2}, {}},
      {"count and sections both missing",
       "[controller port=COM6]\n",
       kNone,
       {true, true, 2},
       {"found 0 (none)", "--all", "port=COM6"}},
      {"one CONTROLLER: the other sections are not asked for", "[controller port=COM6]\n", kOnlyCom5, one, {}},
      {"one CONTROLLER: the count still holds",
       "[controller *]\n",
       kOnlyCom5,
       {false, false, 2},
       {"expected 2 controller(s), found 1"}},
  };
  for (const auto& c : cases) {
    const auto missing = MissingControllers(Parsed(c.profile), c.found, c.scope);
    // ASSERT stops here on a length mismatch, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(missing.size(), c.missing.size()) << c.what << (missing.empty() ? "" : ": " + missing.front());
    for (size_t i = 0; i < missing.size(); ++i)
      EXPECT_NE(missing[i].find(c.missing[i]), std::string::npos) << c.what << ": " << missing[i];
  }
}

// 0 from the command line means not given: the profile's 3 stands. A given 2 wins over it, and
// without either the result is 0, no count to check.
TEST(Fleet, TheCommandLineCountOverridesTheProfiles) {
  const Profile p = Parsed("controllers = 3\n");
  EXPECT_EQ(ExpectedControllers(p, 0), 3);
  EXPECT_EQ(ExpectedControllers(p, 2), 2);
  EXPECT_EQ(ExpectedControllers(Parsed(""), 0), 0);
}

}  // namespace
