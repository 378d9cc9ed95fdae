// Decisions of the Compensation page, kept out of the window code: what the HID controls
// show. What the edge, sensitivity and HID values mean is the setting catalogue's
// (rules/SettingValues.h). Plain functions, no windows.
#pragma once

#include "rules/SettingValues.h"

namespace compensation {

// ---- HID mode ---------------------------------------------------------------------

constexpr int kVersionClassWithDigitizer = 2006;
using setting::kHidModeDigitizer;
using setting::kHidModeMouse;
using setting::kHidModeNone;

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

// What the controls show after the Auto box has been clicked and the flag read back.
HidView AutoClickedView(int autoFlag);

}  // namespace compensation
