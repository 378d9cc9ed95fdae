// Leaving the program: the Cancel path restores the settings captured by the Settings page.
#pragma once

#include <windows.h>

// When SettingsSnapshot.Taken is 1 and a controller is current (CurrentControllerNumber > 0),
// writes the snapshot back to the current controller and the library with eleven calls,
// each made whatever the ones before returned. Otherwise does nothing.
void WriteBackSettingsSnapshot();

// What the end of the main dialog means: IDCANCEL writes the snapshot back, anything else
// (IDOK, -1 for a dialog that could not be created) keeps what is in force.
void FinishMainDialog(INT_PTR modalResult);
