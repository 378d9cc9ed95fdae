// What the settings' values mean: the edge and sensitivity encodings and the two
// exclusive play sounds.
#include "rules/SettingValues.h"

#include <gtest/gtest.h>

#include <optional>

using namespace setting;

namespace {

// The raw result is a full int, not a 16-bit word, so the table can also hold results such as -1
// and values with bits above the low 16.
struct ReadCase {
  int readResult;  // what ReadParameter handed back
  int position;
};

// A position is the low 16 bits of the read result taken as a signed number, plus 10. So 0xFFF9 is
// -7 and shows at 3, 0x1FFFE is cut to 0xFFFE, which is -2, and shows at 8, and an unanswered -1
// becomes 0xFFFF and shows at 9, just like a real compensation of -1.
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

// The way back subtracts 10 and keeps 16 bits: position 3 is -7, hence 0xFFF9.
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

// An empty word means that the step writes nothing to the controller.
struct StepCase {
  EdgeStep step;
  int position;
  std::optional<uint16_t> word;
};

// The step is taken on the position and the result encoded: smaller at 1 is position 0, so 0xFFF6,
// and larger at 19 is position 20, so 0x000A. A position already at or past the end it moves
// towards gives no word, which is why -3 and 25 are in the table.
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

// Each item begins 50 above the level of the item before it, not halfway between two levels. After
// 400 comes 600, but 450 already selects item 4, and 650 selects the 800 of item 5 although 600 is
// nearer.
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

// An index outside 0 to 6 gives 600, the level of item 4. The levels themselves must map back to
// their own item, or a chosen item would show as another one after being read back.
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

TEST(ViewForPlaySounds, DownWinsAndUpShowsOnlyOnItsOwn) {
  struct Case {
    int down, up;
    bool downChecked, upChecked;
  } cases[] = {
      {0, 0, false, false},  {1, 0, true, false},
      {0, 1, false, true},   {1, 1, true, false},  // both reported: only "first down" shows
      {-1, 0, true, false},                        // any nonzero value is on
      {0, 256, false, true},
  };
  for (const Case& c : cases) {
    PlayView v = ViewForPlaySounds(c.down, c.up);
    EXPECT_EQ(v.downChecked, c.downChecked) << c.down << "," << c.up;
    EXPECT_EQ(v.upChecked, c.upChecked) << c.down << "," << c.up;
  }
}

// The order counts as well: the clicked sound is switched on by the first call and the other is
// switched off by the second.
TEST(WritesForPlayClick, SwitchingOneOnSwitchesTheOtherOff) {
  const struct {
    PlaySoundWrite::Setter clicked, other;
  } boxes[] = {{PlaySoundWrite::PenDown, PlaySoundWrite::PenUp}, {PlaySoundWrite::PenUp, PlaySoundWrite::PenDown}};
  for (const auto& b : boxes) {
    const PlayClickWrites w = WritesForPlayClick(b.clicked, true);
    // The count is asserted, not merely expected, because the lines below index that many calls.
    ASSERT_EQ(w.count, 2);
    EXPECT_EQ(w.calls[0].setter, b.clicked);
    EXPECT_EQ(w.calls[0].value, 1);
    EXPECT_EQ(w.calls[1].setter, b.other);
    EXPECT_EQ(w.calls[1].value, 0);
  }
}

// With a single write the other sound keeps whatever state it had.
TEST(WritesForPlayClick, SwitchingOneOffTouchesOnlyThatOne) {
  for (auto box : {PlaySoundWrite::PenDown, PlaySoundWrite::PenUp}) {
    PlayClickWrites w = WritesForPlayClick(box, false);
    ASSERT_EQ(w.count, 1);
    EXPECT_EQ(w.calls[0].setter, box);
    EXPECT_EQ(w.calls[0].value, 0);
  }
}

}  // namespace
