// The controllers' part of the Cancel snapshot: each controller's values as the Settings
// page first showed them, and finding that controller again when they are written back.
#pragma once

#include "pages/base/AppState.h"

// Adds controller `index`'s values, as read (ReadParameter, ReadReportMode,
// ReadRightClickCount), to SettingsSnapshot unless that controller was captured before:
// Cancel restores what was in force when a controller was first shown. A read that gave
// its failure value (-1, -1, 0) leaves its field empty.
void CaptureControllerValues(int index, int rightClickEnable, int reportMode, int rightClickCount);

// The index at which a captured controller is now: its index at capture when the
// controller there still has its port and name, else the first index that has both;
// -1 when it is gone.
int FindCapturedController(const CapturedController& captured);
