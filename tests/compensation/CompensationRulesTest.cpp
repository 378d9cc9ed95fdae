#include "CompensationRules.h"

#include <gtest/gtest.h>

#include <optional>

using namespace compensation;

namespace {

struct ReadCase {
  int readResult;  // what ReadParameter handed back
  int position;
};

TEST(EdgePosition, ReadResultsShowAtTheirPosition) {
  const ReadCase cases[] = {
      {0xFFF6, 0},            // -10: left end
      {0x000A, 20},           // +10: right end
      {0x0000, 10},           // no compensation
      {0xFFF9, 3},  {-1, 9},  // the controller did not answer
      {1, 11},                // no controller / it did not open
      {0x1FFFE, 8},           // only the low 16 bits count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EdgeWordToPosition(EdgeWordFromRead(c.readResult)), c.position) << "read " << c.readResult;
  }
}

TEST(EdgePosition, PositionsBecomeTwosComplementWords) {
  EXPECT_EQ(EdgePositionToWord(3), 0xFFF9);
  EXPECT_EQ(EdgePositionToWord(0), 0xFFF6);
  EXPECT_EQ(EdgePositionToWord(10), 0x0000);
  EXPECT_EQ(EdgePositionToWord(20), 0x000A);
  // Every position survives the trip to the controller and back.
  for (int p = kEdgeMinPosition; p <= kEdgeMaxPosition; ++p) {
    EXPECT_EQ(EdgeWordToPosition(EdgeWordFromRead(EdgePositionToWord(p))), p);
  }
}

struct StepCase {
  EdgeStep step;
  int position;
  std::optional<uint16_t> word;
};

TEST(EdgeStep, OneStepWithinTheRangeAndNothingBeyondIt) {
  const StepCase cases[] = {
      {EdgeStep::Smaller, 0, std::nullopt}, {EdgeStep::Smaller, -3, std::nullopt}, {EdgeStep::Smaller, 1, 0xFFF6},
      {EdgeStep::Smaller, 10, 0xFFFF},      {EdgeStep::Smaller, 20, 0x0009},       {EdgeStep::Larger, 20, std::nullopt},
      {EdgeStep::Larger, 25, std::nullopt}, {EdgeStep::Larger, 19, 0x000A},        {EdgeStep::Larger, 10, 0x0001},
      {EdgeStep::Larger, 0, 0xFFF7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EdgeStepWord(c.step, c.position), c.word)
        << (c.step == EdgeStep::Smaller ? "smaller at " : "larger at ") << c.position;
  }
}

struct SenseCase {
  uint16_t word;
  int item;
};

TEST(SenseLevel, WordsSelectTheirItem) {
  const SenseCase cases[] = {
      {0, 0},
      {100, 0},
      {149, 0},
      {150, 1},
      {151, 1},
      {200, 1},
      {249, 1},
      {250, 2},
      {251, 2},
      {349, 2},
      {350, 3},
      {351, 3},
      {449, 3},
      {450, 4},
      {451, 4},
      {500, 4},
      {600, 4},
      {649, 4},
      {650, 5},
      {651, 5},
      {800, 5},
      {849, 5},
      {850, 6},
      {851, 6},
      {1000, 6},
      {0x7FFF, 6},
      // The word is signed: a failed read (0xFFFF) and large words are below 149.
      {0xFFFF, 0},
      {0x8000, 0},
      {0xFC18, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SenseLevelToItem(c.word), c.item) << "word " << c.word;
  }
}

TEST(SenseLevel, ItemsGiveTheirLevelAndAnythingElseNormal) {
  const int levels[] = {100, 200, 300, 400, 600, 800, 1000};
  for (int item = 0; item < kSenseLevelItems; ++item) {
    EXPECT_EQ(ItemToSenseLevel(item), levels[item]);
    EXPECT_EQ(SenseLevelToItem(static_cast<uint16_t>(levels[item])), item);
  }
  EXPECT_EQ(ItemToSenseLevel(-1), 600);
  EXPECT_EQ(ItemToSenseLevel(7), 600);
  EXPECT_EQ(ItemToSenseLevel(1000), 600);
  EXPECT_EQ(ItemToSenseLevel(5), 0x0320);
  EXPECT_EQ(SenseLevelToItem(kInitialSenseLevel), 4);
}

// ---- HID view ---------------------------------------------------------------------

constexpr Change K = Change::Keep, Off = Change::Off, On = Change::On;

HidView View(Change mouse, Change digitizer, Change autoBox, Change mouseEn, Change digitizerEn, Change autoEn,
             int mode) {
  HidView v;
  v.mouseCheck = mouse;
  v.digitizerCheck = digitizer;
  v.autoCheck = autoBox;
  v.mouseEnable = mouseEn;
  v.digitizerEnable = digitizerEn;
  v.autoEnable = autoEn;
  v.hidMode = mode;
  return v;
}

struct HidCase {
  const char* name;
  int controllerNumber, versionClass, autoFlag, reportId;
  HidView view;
};

TEST(HidView, RefreshShowsWhatTheClassAndTheLibraryAllow) {
  const HidCase cases[] = {
      // Legacy and older classes: mouse, automatic, nothing to choose.
      {"2003 auto off", 1, 2003, 0, 3, View(On, Off, On, Off, Off, Off, 2)},
      {"2003 auto on", 2, 2003, 1, 3, View(On, Off, On, Off, Off, Off, 2)},
      {"2000", 1, 2000, 0, -1, View(On, Off, On, Off, Off, Off, 2)},
      {"class unknown", 1, 0, 0, 3, View(On, Off, On, Off, Off, Off, 2)},
      // 2006, automatic: digitizer, radios locked, the Auto box's enable state untouched.
      {"2006 auto on", 1, 2006, 1, 2, View(Off, On, On, Off, Off, K, 3)},
      // 2006, by hand: the controller's report ID decides.
      {"2006 id 3", 1, 2006, 0, 3, View(Off, On, Off, On, On, K, 3)},
      {"2006 id 2", 1, 2006, 0, 2, View(On, Off, Off, On, On, K, 2)},
      {"2006 read failed", 1, 2006, 0, -1, View(Off, Off, Off, On, On, K, -1)},
      {"2006 odd id", 1, 2006, 0, 5, View(K, K, Off, On, On, K, 5)},
      // No controller: check marks only, enable states as they were.
      {"none auto off", 0, 2006, 0, 3, View(Off, Off, K, K, K, K, -1)},
      {"none auto on 2006", 0, 2006, 1, 3, View(K, On, K, K, K, K, -1)},
      {"none auto on 2003", 0, 2003, 1, 3, View(On, K, K, K, K, K, -1)},
      {"negative number", -1, 2003, 0, 3, View(Off, Off, K, K, K, K, -1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideHidView(c.controllerNumber, c.versionClass, c.autoFlag, c.reportId), c.view) << c.name;
  }
}

TEST(HidView, RefreshAsksOnlyWhatItUses) {
  EXPECT_TRUE(RefreshReadsAutoFlag(0, 2003));
  EXPECT_TRUE(RefreshReadsAutoFlag(0, 2006));
  EXPECT_TRUE(RefreshReadsAutoFlag(1, 2006));
  EXPECT_FALSE(RefreshReadsAutoFlag(1, 2003));

  EXPECT_TRUE(RefreshReadsReportId(1, 2006, 0));
  EXPECT_FALSE(RefreshReadsReportId(1, 2006, 1));
  EXPECT_FALSE(RefreshReadsReportId(1, 2003, 0));
  EXPECT_FALSE(RefreshReadsReportId(0, 2006, 0));
}

TEST(HidView, AutoClickLocksOrFreesTheRadios) {
  const HidView on = AutoClickedView(1);
  EXPECT_EQ(on.mouseEnable, Off);
  EXPECT_EQ(on.digitizerEnable, Off);
  EXPECT_EQ(on.autoCheck, On);
  const HidView off = AutoClickedView(0);
  EXPECT_EQ(off.mouseEnable, On);
  EXPECT_EQ(off.digitizerEnable, On);
  EXPECT_EQ(off.autoCheck, Off);
  for (const HidView& v : {on, off}) {
    EXPECT_EQ(v.mouseCheck, K);
    EXPECT_EQ(v.digitizerCheck, K);
    EXPECT_EQ(v.autoEnable, K);
  }
}

}  // namespace
