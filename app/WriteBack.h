// Leaving the program: the Cancel path restores the settings captured by the Settings page.
#pragma once

#include <windows.h>

// When SettingsSnapshot.Taken is 1 and a controller is current (CurrentControllerNumber > 0),
// writes the snapshot back, each call made whatever the ones before returned: the sound
// type, duration and frequency; then for each captured controller that is still there,
// found by its port and name, its own right-click enable, report mode and right-click
// count, the library's double-click speed and area (with the first such controller
// only) and CommitParameters; then the pen-down and pen-up sounds. A value that was not
// captured is not written. Otherwise does nothing.
void WriteBackSettingsSnapshot();

// What the end of the main dialog means: IDCANCEL writes the snapshot back, anything else
// (IDOK, -1 for a dialog that could not be created) keeps what is in force.
void FinishMainDialog(INT_PTR modalResult);
