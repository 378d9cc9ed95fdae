// What the values of the settings mean, for every program that reads or writes them:
// the library's sound types, the controller's report modes, the ranges the pages offer,
// the edge and sensitivity encodings, the HID modes and the two exclusive play sounds.
// Plain functions, no windows, no controller.
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Vocabulary.h"

namespace setting {

// ---- The library's touch sound (GetSoundType / SetSoundType) -----------------------

constexpr unsigned short kSoundTypeBuzzer = 1;
constexpr unsigned short kSoundTypeMedia = 2;

// The sound played when a touch begins and the one when it ends are exclusive:
// switching one on switches the other off; switching one off leaves the other alone.
struct PlaySoundWrite {
  enum Setter { PenDown, PenUp } setter;
  unsigned char value;
};
struct PlayClickWrites {
  PlaySoundWrite calls[2];
  int count;
};
PlayClickWrites WritesForPlayClick(PlaySoundWrite::Setter clickedBox, bool nowChecked);

// What the library's pair means. Playing on down wins when the library reports both.
struct PlayView {
  bool downChecked;
  bool upChecked;
};
PlayView ViewForPlaySounds(int playOnDown, int playOnUp);

// ---- Controller report modes (ReadReportMode / WriteReportMode) --------------------

constexpr int kReportModeDrawing = 0;
constexpr int kReportModeButton = 1;

// ---- Ranges of the sliders ---------------------------------------------------------

struct SliderRange {
  int min;
  int max;
};
constexpr SliderRange kFrequencyRange{500, 3000};
constexpr SliderRange kDurationRange{5, 50};
constexpr SliderRange kRightClickTimeRange{60, 300};
constexpr SliderRange kDoubleClickSpeedRange{100, 1000};
constexpr SliderRange kDoubleClickAreaRange{20, 60};

// ---- Edge compensation -------------------------------------------------------------

// The edge track bars run 0..20; position 10 is no compensation. The word a position
// stands for is the compensation in percent, -10..10, as a 16-bit two's complement.
constexpr int kEdgeMinPosition = 0;
constexpr int kEdgeMaxPosition = 20;
constexpr int kEdgeZeroPosition = 10;
constexpr int kEdgeMinPercent = kEdgeMinPosition - kEdgeZeroPosition;
constexpr int kEdgeMaxPercent = kEdgeMaxPosition - kEdgeZeroPosition;

// What a read result keeps: its low 16 bits, as the signed edge word.
int16_t EdgeWordFromRead(int readResult);

// Track-bar position of an edge word (w + 10).
int EdgeWordToPosition(int16_t word);

// The parameter word for a track-bar position: p - 10 in 16-bit two's complement.
uint16_t EdgePositionToWord(int position);

enum class EdgeStep { Smaller, Larger };

// The word one step below or above position p, or nothing when p is already at
// (or beyond) the end of the range: smaller refuses p < 1, larger refuses p > 19.
std::optional<uint16_t> EdgeStepWord(EdgeStep step, int position);

// ---- Sensitivity (the sense-level word) --------------------------------------------

constexpr int kSenseLevelItems = 7;

// The value held before the sense level has been read once: Normal (item 4).
constexpr uint16_t kInitialSenseLevel = 600;

// Item for a sense-level word (read as 16-bit signed). The words between two levels
// (150, 250, 350, 450, 650, 850) belong to the item above them, so every word selects
// an item and the ranges meet without a gap.
int SenseLevelToItem(uint16_t word);

// Sense level for an item; 600 for anything outside 0..6 (also no selection, -1).
int ItemToSenseLevel(int item);

// ---- HID mode (the report ID) ------------------------------------------------------

constexpr int kHidModeNone = -1;
constexpr int kHidModeMouse = protocol::kReportIdMouse;
constexpr int kHidModeDigitizer = protocol::kReportIdDigitizer;

// Whether choosing mouse or digitizer HID writes that report ID (and commits it): only
// while the automatic HID mode is off; in it, the library chooses (AutoSetTouchMode).
bool HidChoiceWritesReportId(int autoFlag);

// ---- Linearization table -----------------------------------------------------------

// Parameter words 0..49: X0 Y0 X1 Y1 .. X24 Y24.
constexpr int kLinearizationWords = 50;

}  // namespace setting
