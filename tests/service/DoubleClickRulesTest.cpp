// Two taps and the double click: the settings decide, the stamps make the system agree.
#include <gtest/gtest.h>

#include "service/DoubleClickRules.h"

namespace {

using namespace touchservice;

TEST(DoubleClickSettings, SpeedAndAreaInTheirUnits) {
  EXPECT_EQ(DoubleClickLimitMs(100), 1000);  // slow end
  EXPECT_EQ(DoubleClickLimitMs(400), 700);
  EXPECT_EQ(DoubleClickLimitMs(1000), 100);  // fast end
  EXPECT_EQ(DoubleClickLimitMs(5), 1000);    // held in range
  EXPECT_EQ(DoubleClickLimitMs(5000), 100);
  EXPECT_EQ(DoubleClickRadius(20), 20);
  EXPECT_EQ(DoubleClickRadius(60), 60);
  EXPECT_EQ(DoubleClickRadius(0), 20);
  EXPECT_EQ(DoubleClickRadius(99), 60);
}

struct Tap {
  Pixel at;
  uint32_t down, up;
};

struct Case {
  const char* what;
  int speed, area;
  uint32_t systemMs;
  Tap first, second;
  bool paired;          // our settings take it for a double click
  bool systemSeesPair;  // the stamps the system gets pair the presses
  Pixel secondAt;       // where the second press goes
};

// Whether the system would pair two presses by their stamps and points.
bool SystemPairs(const PressPlan& first, uint32_t firstUp, const PressPlan& second, const SystemDoubleClick& system) {
  return second.stamp - first.stamp < system.timeMs && second.stamp > firstUp &&
         std::abs(second.at.x - first.at.x) <= system.width / 2 &&
         std::abs(second.at.y - first.at.y) <= system.height / 2;
}

TEST(DoubleClickTracker, TwoTapsInsideAndOutsideSpeedAndArea) {
  const Case cases[] = {
      {"close and quick", 400, 40, 500, {{100, 100}, 1000, 1080}, {{110, 95}, 1300, 1380}, true, true, {100, 100}},
      {"too far apart", 400, 40, 500, {{100, 100}, 1000, 1080}, {{141, 100}, 1300, 1380}, false, false, {141, 100}},
      {"at the area's edge", 400, 40, 500, {{100, 100}, 1000, 1080}, {{124, 132}, 1300, 1380}, true, true, {100, 100}},
      // Slower than the system pairs: the second press is back-dated so the system agrees.
      {"slow speed, later than the system's time",
       100,
       40,
       500,
       {{50, 60}, 1000, 1070},
       {{52, 61}, 1900, 1960},
       true,
       true,
       {50, 60}},
      {"slow speed, too late even so",
       100,
       40,
       500,
       {{50, 60}, 1000, 1070},
       {{52, 61}, 2001, 2060},
       false,
       false,
       {52, 61}},
      // Faster than the system: a second tap on the same spot after our limit must not
      // become the system's double click.
      {"fast speed, same spot after the limit",
       1000,
       40,
       500,
       {{50, 60}, 1000, 1050},
       {{50, 60}, 1250, 1300},
       false,
       false,
       {50, 60}},
      {"fast speed, within the limit",
       1000,
       40,
       500,
       {{50, 60}, 1000, 1030},
       {{51, 60}, 1090, 1120},
       true,
       true,
       {50, 60}},
      // A first "tap" held longer than the system's time cannot be paired for it.
      {"long first press", 100, 40, 500, {{50, 60}, 1000, 1600}, {{50, 60}, 1700, 1750}, false, false, {50, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoubleClickTracker tracker;
    InputClock clock;
    const DoubleClickSettings settings{c.speed, c.area};
    const SystemDoubleClick system{c.systemMs, 4, 4};
    const PressPlan first = tracker.Press(c.first.at, c.first.down, settings, system, clock);
    const uint32_t firstUp = tracker.Release(c.first.at, c.first.up, settings, system, clock);
    const PressPlan second = tracker.Press(c.second.at, c.second.down, settings, system, clock);
    const uint32_t secondUp = tracker.Release(c.second.at, c.second.up, settings, system, clock);
    EXPECT_FALSE(first.second);
    EXPECT_EQ(second.second, c.paired);
    EXPECT_EQ(second.at, c.secondAt);
    EXPECT_EQ(SystemPairs(first, firstUp, second, system), c.systemSeesPair);
    // Stamps never run backwards.
    EXPECT_LE(first.stamp, firstUp);
    EXPECT_LE(firstUp, second.stamp);
    EXPECT_LE(second.stamp, secondUp);
  }
}

TEST(DoubleClickTracker, ADragStartsNoPair) {
  DoubleClickTracker tracker;
  InputClock clock;
  const DoubleClickSettings settings{400, 40};
  const SystemDoubleClick system;
  tracker.Press({100, 100}, 1000, settings, system, clock);
  tracker.Release({300, 100}, 1100, settings, system, clock);  // a stroke
  const PressPlan next = tracker.Press({100, 100}, 1200, settings, system, clock);
  EXPECT_FALSE(next.second);
  EXPECT_GT(next.stamp - 1000, system.timeMs);  // nor does the system pair it
}

TEST(DoubleClickTracker, AThirdTapStartsAfresh) {
  DoubleClickTracker tracker;
  InputClock clock;
  const DoubleClickSettings settings{400, 40};
  const SystemDoubleClick system;
  for (uint32_t t : {1000u, 1200u}) {
    tracker.Press({10, 10}, t, settings, system, clock);
    tracker.Release({10, 10}, t + 50, settings, system, clock);
  }
  EXPECT_FALSE(tracker.Press({10, 10}, 1400, settings, system, clock).second);
  tracker.Release({10, 10}, 1450, settings, system, clock);
  EXPECT_TRUE(tracker.Press({10, 10}, 1600, settings, system, clock).second);
}

TEST(DoubleClickTracker, TheSecondPressHoldsStillUntilTheFingerLeavesTheArea) {
  DoubleClickTracker tracker;
  InputClock clock;
  const DoubleClickSettings settings{400, 20};
  const SystemDoubleClick system;
  tracker.Press({100, 100}, 1000, settings, system, clock);
  tracker.Release({100, 100}, 1050, settings, system, clock);
  EXPECT_EQ(tracker.Press({110, 100}, 1200, settings, system, clock).at, (Pixel{100, 100}));
  EXPECT_EQ(tracker.WhileDown({112, 104}, settings), (Pixel{100, 100}));  // wobble
  EXPECT_EQ(tracker.WhileDown({140, 100}, settings), (Pixel{140, 100}));  // a drag now
  EXPECT_EQ(tracker.WhileDown({112, 104}, settings), (Pixel{112, 104}));  // and it stays one
}

TEST(InputClock, NeverRunsBackwardsAcrossTheTickWrap) {
  InputClock clock;
  EXPECT_EQ(clock.Stamp(0xFFFFFFF0u), 0xFFFFFFF0u);
  EXPECT_EQ(clock.Stamp(0xFFFFFFE0u), 0xFFFFFFF0u);
  EXPECT_EQ(clock.Stamp(5), 5u);  // wrapped forward
}

}  // namespace
