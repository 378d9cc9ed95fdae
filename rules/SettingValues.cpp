/*
 * Converts between the raw words that settings are stored as and the positions, items and check
 * boxes that show them. The functions keep no state.
 */
#include "rules/SettingValues.h"

namespace setting {

PlayClickWrites WritesForPlayClick(PlaySoundWrite::Setter clickedBox, bool nowChecked) {
  const PlaySoundWrite::Setter other =
      clickedBox == PlaySoundWrite::PenDown ? PlaySoundWrite::PenUp : PlaySoundWrite::PenDown;
  // The clicked box comes first; count tells how many entries are valid, so with 1 the second is
  // only filler.
  if (nowChecked) return PlayClickWrites{{{clickedBox, 1}, {other, 0}}, 2};
  return PlayClickWrites{{{clickedBox, 0}, {other, 0}}, 1};
}

PlayView ViewForPlaySounds(int playOnDown, int playOnUp) {
  if (playOnDown != 0) return PlayView{true, false};
  return PlayView{false, playOnUp != 0};
}

// 0xFFF6 becomes -10, hence position 0. A raw -1 becomes position 9, so test for failure before
// converting.
int16_t EdgeWordFromRead(int readResult) { return static_cast<int16_t>(static_cast<uint16_t>(readResult & 0xFFFF)); }

int EdgeWordToPosition(int16_t word) { return word + kEdgeZeroPosition; }

uint16_t EdgePositionToWord(int position) { return static_cast<uint16_t>((position - kEdgeZeroPosition) & 0xFFFF); }

std::optional<uint16_t> EdgeStepWord(EdgeStep step, int position) {
  if (step == EdgeStep::Smaller) {
    // Each direction checks only its own end: position 0 gives nothing here, while 1 gives the
    // word for 0, 0xFFF6.
    if (position < kEdgeMinPosition + 1) return std::nullopt;
    return EdgePositionToWord(position - 1);
  }
  if (position > kEdgeMaxPosition - 1) return std::nullopt;
  return EdgePositionToWord(position + 1);
}

namespace {
constexpr int kItemLevels[kSenseLevelItems] = {100, 200, 300, 400, 600, 800, 1000};
// Lowest word of items 1..6; item 0 takes everything below 150.
constexpr int kItemLowerBounds[kSenseLevelItems] = {0, 150, 250, 350, 450, 650, 850};
}  // namespace

int SenseLevelToItem(uint16_t word) {
  const int level = static_cast<int16_t>(word);
  int item = 0;
  for (int k = 1; k < kSenseLevelItems; ++k) {
    // The bounds ascend, so the last one reached wins: 500 passes 450 but not 650, giving item 4.
    // ItemToSenseLevel turns that into 600, so a round trip can change the word.
    if (level >= kItemLowerBounds[k]) item = k;
  }
  return item;
}

int ItemToSenseLevel(int item) {
  if (item < 0 || item >= kSenseLevelItems) return kInitialSenseLevel;
  return kItemLevels[item];
}

bool HidChoiceWritesReportId(int autoFlag) { return autoFlag == 0; }

}  // namespace setting
