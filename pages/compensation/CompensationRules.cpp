/*
 * Decides from plain values, without touching a window or the controller, how the mouse, digitizer
 * and automatic controls should look. The two RefreshReads functions tell which values are worth
 * reading first, and DecideHidView turns them into a HidView. A field that a decision does not
 * assign keeps its HidView default.
 */
#include "CompensationRules.h"

namespace compensation {

// For a current controller of another class the flag is not needed, as DecideHidView then marks
// automatic whatever its value.
bool RefreshReadsAutoFlag(int controllerNumber, int versionClass) {
  return controllerNumber <= 0 || versionClass == kVersionClassWithDigitizer;
}

// Matches the one branch of DecideHidView that uses reportId; elsewhere the mode is fixed and the
// read can be skipped.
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

// For controller 1 of the digitizer class with autoFlag 0 and reportId kHidModeMouse, both radios
// are enabled and mouse is checked. With autoFlag 1 the same reportId is ignored: digitizer is
// checked and both radios are disabled.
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
    // Taken as read, so hidMode can hold a value that matches none of the kHidMode constants.
    view.hidMode = reportId;
  }
  ShowHidMode(view);
  return view;
}

// ShowHidMode is not called here, so the radios' check marks are not assigned.
HidView AutoClickedView(int autoFlag) {
  HidView view;
  const Change radios = autoFlag != 0 ? Change::Off : Change::On;
  view.mouseEnable = view.digitizerEnable = radios;
  view.autoCheck = autoFlag != 0 ? Change::On : Change::Off;
  view.hidMode = kHidModeNone;  // not part of this decision
  return view;
}

}  // namespace compensation
