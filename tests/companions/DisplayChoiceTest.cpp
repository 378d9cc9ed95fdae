// The display a companion program fills, from tables of monitor layouts.
#include "displays/DisplayChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using displays::ChooseDisplay;
using displays::SystemMonitor;
using monitor::Rect;

namespace {

// Edges are left, top, right, bottom in desktop pixels, so kLeft has negative x and kRight, 1920
// by 1080, starts 200 pixels above the main display. The uneven positions make a mixed-up edge or
// display show in the comparison.
const Rect kLeft{-1280, 0, 0, 1024}, kMain{0, 0, 1920, 1080}, kRight{1920, -200, 3840, 880}, kTall{0, 1080, 1080, 3000};

// The stored values under "SOFTWARE\Zentra" (missing ones: not stored).
monitor::StoredValueReader Stored(std::map<std::wstring, uint32_t> values) {
  // The map is captured by value because the reader is called after Stored has returned and its
  // parameter is gone. A name that is not in the map gives nullopt, which is not the same as a
  // stored 0.
  return [values](const wchar_t* name) -> std::optional<uint32_t> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace

// Numbers count from 1 in the listed order, so number n is entry n - 1. Zero, negative numbers and
// numbers past the end give the primary, or the first listed when none carries the flag; an empty
// list gives an empty Rect.
TEST(DisplayChoice, NumbersFollowTheSystemOrderAndFallBackToThePrimary) {
  const struct {
    const char* what;
    std::vector<SystemMonitor> monitors;
    int number;
    Rect expected;
  } cases[] = {
      {"one display, number 1", {{kMain, true}}, 1, kMain},
      {"one display, number 0", {{kMain, true}}, 0, kMain},
      {"one display, number 2 does not exist", {{kMain, true}}, 2, kMain},
      {"negative number", {{kMain, true}}, -1, kMain},
      {"second in the system's order", {{kMain, true}, {kRight, false}}, 2, kRight},
      {"primary listed second: 1 is still the first listed", {{kLeft, false}, {kMain, true}}, 1, kLeft},
      {"primary listed second: 0 is the primary", {{kLeft, false}, {kMain, true}}, 0, kMain},
      {"primary listed second: 9 is the primary", {{kLeft, false}, {kMain, true}}, 9, kMain},
      {"three displays, third", {{kMain, true}, {kRight, false}, {kTall, false}}, 3, kTall},
      {"no primary flag: the first listed", {{kRight, false}, {kLeft, false}}, 0, kRight},
      {"no monitors", {}, 1, Rect{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChooseDisplay(c.monitors, c.number), c.expected);
  }
}

TEST(DisplayChoice, DisplaysBeyondTheNinthAreNotNumbered) {
  std::vector<SystemMonitor> monitors;
  // The fifth of ten displays is the primary. Number 9 is entry 8, which starts at x = 800; entry
  // 9 exists, yet number 10 gives the primary at x = 400 instead.
  for (int i = 0; i < 10; ++i) monitors.push_back({{i * 100, 0, i * 100 + 100, 100}, i == 4});
  EXPECT_EQ(ChooseDisplay(monitors, 9), (Rect{800, 0, 900, 100}));
  EXPECT_EQ(ChooseDisplay(monitors, 10), (Rect{400, 0, 500, 100})) << "the primary";
}

TEST(DisplayChoice, AStoredSplitNumbersThePartsAsTheMonitorPageDoes) {
  const std::vector<SystemMonitor> two{{kMain, true}, {kRight, false}};
  // The first part of a split takes the number of its display and the other parts are numbered
  // after the last display. With display 1 of two in quadrants, 1 is the first quadrant, 2 the
  // second display and 3 to 5 the rest. Stacking kRight in three gives parts 1080 / 3 = 360 high
  // from -200, so the middle one, number 3, spans 160 to 520.
  const struct {
    const char* what;
    std::map<std::wstring, uint32_t> stored;
    int number;
    Rect expected;
  } cases[] = {
      {"no split stored", {}, 2, kRight},
      {"side by side in two: 1 is the left half",
       {{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 2}},
       1,
       Rect{0, 0, 960, 1080}},
      // The parts of the split display follow the displays in the table.
      {"side by side in two: 3 is the right half",
       {{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 2}},
       3,
       Rect{960, 0, 1920, 1080}},
      {"side by side in two: 2 is still the second display",
       {{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 2}},
       2,
       kRight},
      {"stacked in three, second display: its middle part",
       {{L"SplitDisplay", 2}, {L"SplitType", 2}, {L"SplitNumber", 3}},
       3,
       Rect{1920, 160, 3840, 520}},
      {"quadrants: the last one", {{L"SplitDisplay", 1}, {L"SplitType", 3}}, 5, Rect{960, 540, 1920, 1080}},
      {"split of a display that is not there: ignored",
       {{L"SplitDisplay", 3}, {L"SplitType", 1}, {L"SplitNumber", 2}},
       3,
       kMain},
      {"unknown split type: ignored", {{L"SplitDisplay", 1}, {L"SplitType", 7}, {L"SplitNumber", 2}}, 1, kMain},
      {"a part that does not exist: the primary display",
       {{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 2}},
       4,
       kMain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChooseDisplay(two, c.number, Stored(c.stored)), c.expected);
  }
}
