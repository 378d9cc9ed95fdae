// Decisions of the Compensation page, kept out of the window code: the edge track bar
// positions and the words they stand for, the one-step buttons' bounds, the sense-level
// choice and what the HID controls show. Plain functions, no windows.
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/Vocabulary.h"

namespace compensation {

// ---- Edge compensation -------------------------------------------------------------

// The edge track bars run 0..20; position 10 is no compensation.
constexpr int kEdgeMinPosition = 0;
constexpr int kEdgeMaxPosition = 20;
constexpr int kEdgeZeroPosition = 10;

// Parameter words of the four edges.
constexpr int kUpEdgeParameter = protocol::kTopEdgeWord;
constexpr int kBottomEdgeParameter = protocol::kBottomEdgeWord;
constexpr int kRightEdgeParameter = protocol::kRightEdgeWord;
constexpr int kLeftEdgeParameter = protocol::kLeftEdgeWord;
constexpr int kSenseLevelParameter = protocol::kSenseLevelWord;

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

// ---- Sensitivity (parameter 62) ----------------------------------------------------

constexpr int kSenseLevelItems = 7;

// The value held before parameter 62 has been read once: Normal (item 4).
constexpr uint16_t kInitialSenseLevel = 600;

// Combo item for a sense-level word (read as 16-bit signed). The words between two
// ranges (150, 250, 350, 450, 650, 850) belong to the item above them, so every word
// selects an item and the ranges meet without a gap.
int SenseLevelToItem(uint16_t word);

// Sense level for a combo item; 600 for anything outside 0..6 (also no selection, -1).
int ItemToSenseLevel(int item);

// ---- HID mode ---------------------------------------------------------------------

constexpr int kVersionClassWithDigitizer = 2006;
constexpr int kHidModeNone = -1;
constexpr int kHidModeMouse = protocol::kReportIdMouse;
constexpr int kHidModeDigitizer = protocol::kReportIdDigitizer;

// A control state a decision may set or leave alone.
enum class Change { Keep, Off, On };

struct HidView {
  Change mouseCheck = Change::Keep;      // radio "Mouse HID"
  Change digitizerCheck = Change::Keep;  // radio "Digitizer HID"
  Change autoCheck = Change::Keep;       // check box "Auto"
  Change mouseEnable = Change::Keep;
  Change digitizerEnable = Change::Keep;
  Change autoEnable = Change::Keep;
  int hidMode = kHidModeNone;
  bool operator==(const HidView& o) const {
    return mouseCheck == o.mouseCheck && digitizerCheck == o.digitizerCheck && autoCheck == o.autoCheck &&
           mouseEnable == o.mouseEnable && digitizerEnable == o.digitizerEnable && autoEnable == o.autoEnable &&
           hidMode == o.hidMode;
  }
};

// Whether a refresh reads the library's automatic HID flag: with no controller, and
// on the digitizer-capable class.
bool RefreshReadsAutoFlag(int controllerNumber, int versionClass);

// Whether a refresh asks the controller for its report ID: a controller is selected,
// the class offers the digitizer and the automatic mode is off.
bool RefreshReadsReportId(int controllerNumber, int versionClass, int autoFlag);

// What the HID controls show after a refresh, from the controller number, the Windows
// version class, the automatic flag (as last read) and the report ID (as read, or
// anything when RefreshReadsReportId is false).
HidView DecideHidView(int controllerNumber, int versionClass, int autoFlag, int reportId);

// Whether choosing mouse or digitizer HID writes that report ID (and commits it): only
// while the automatic HID mode is off; in it, the library chooses (AutoSetTouchMode).
bool HidChoiceWritesReportId(int autoFlag);

// What the controls show after the Auto box has been clicked and the flag read back.
HidView AutoClickedView(int autoFlag);

}  // namespace compensation
