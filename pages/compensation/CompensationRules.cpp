#include "CompensationRules.h"

namespace compensation {

int16_t EdgeWordFromRead(int readResult) { return static_cast<int16_t>(static_cast<uint16_t>(readResult & 0xFFFF)); }

int EdgeWordToPosition(int16_t word) { return word + kEdgeZeroPosition; }

uint16_t EdgePositionToWord(int position) { return static_cast<uint16_t>((position - kEdgeZeroPosition) & 0xFFFF); }

std::optional<uint16_t> EdgeStepWord(EdgeStep step, int position) {
  if (step == EdgeStep::Smaller) {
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
    if (level >= kItemLowerBounds[k]) item = k;
  }
  return item;
}

int ItemToSenseLevel(int item) {
  if (item < 0 || item >= kSenseLevelItems) return 600;
  return kItemLevels[item];
}

bool RefreshReadsAutoFlag(int controllerNumber, int versionClass) {
  return controllerNumber <= 0 || versionClass == kVersionClassWithDigitizer;
}

bool RefreshReadsReportId(int controllerNumber, int versionClass, int autoFlag) {
  return controllerNumber > 0 && versionClass == kVersionClassWithDigitizer && autoFlag == 0;
}

namespace {
void ShowHidMode(HidView& view) {
  switch (view.hidMode) {
    case kHidModeNone:
      view.mouseCheck = Change::Off;
      view.digitizerCheck = Change::Off;
      break;
    case kHidModeMouse:
      view.mouseCheck = Change::On;
      view.digitizerCheck = Change::Off;
      break;
    case kHidModeDigitizer:
      view.mouseCheck = Change::Off;
      view.digitizerCheck = Change::On;
      break;
    default:
      break;  // an unexpected report ID leaves the radios as they are
  }
}
}  // namespace

HidView DecideHidView(int controllerNumber, int versionClass, int autoFlag, int reportId) {
  HidView view;
  if (controllerNumber <= 0) {
    // No controller: only the check marks follow the library's automatic setting.
    view.hidMode = kHidModeNone;
    if (autoFlag == 0) {
      view.mouseCheck = Change::Off;
      view.digitizerCheck = Change::Off;
    } else if (versionClass == kVersionClassWithDigitizer) {
      view.digitizerCheck = Change::On;
    } else {
      view.mouseCheck = Change::On;
    }
    return view;
  }
  if (versionClass != kVersionClassWithDigitizer) {
    view.mouseEnable = view.digitizerEnable = view.autoEnable = Change::Off;
    view.autoCheck = Change::On;
    view.hidMode = kHidModeMouse;
  } else if (autoFlag != 0) {
    view.mouseEnable = view.digitizerEnable = Change::Off;
    view.autoCheck = Change::On;
    view.hidMode = kHidModeDigitizer;
  } else {
    view.mouseEnable = view.digitizerEnable = Change::On;
    view.autoCheck = Change::Off;
    view.hidMode = reportId;
  }
  ShowHidMode(view);
  return view;
}

bool HidChoiceWritesReportId(int autoFlag) { return autoFlag == 0; }

HidView AutoClickedView(int autoFlag) {
  HidView view;
  const Change radios = autoFlag != 0 ? Change::Off : Change::On;
  view.mouseEnable = view.digitizerEnable = radios;
  view.autoCheck = autoFlag != 0 ? Change::On : Change::Off;
  view.hidMode = kHidModeNone;  // not part of this decision
  return view;
}

}  // namespace compensation
