// The system's monitors and the split stored by the Monitor page, for the display
// choice (DisplayChoice.h).
#pragma once

#include <windows.h>

#include <vector>

#include "DisplayChoice.h"

namespace displays {

// The monitors in the system's order (EnumDisplayMonitors), with the primary flag.
std::vector<SystemMonitor> SystemMonitors();

// The rectangle of display `number` (1-based, as the Monitor page numbers displays and
// the parts of a split one: SplitDisplay, SplitType, SplitNumber under HKLM
// "SOFTWARE\Zentra"); 0 or a display that does not exist gives the primary display.
RECT DisplayRect(int number);

}  // namespace displays
