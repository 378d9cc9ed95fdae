// Which rectangle of the desktop a companion program fills: display N as the Monitor
// page numbers the displays (the system's order, 1-based, and, when a split is stored,
// the parts of the split display as entries of their own). Plain functions, no windows.
#pragma once

#include <vector>

#include "rules/MonitorLayout.h"

namespace displays {

struct SystemMonitor {
  monitor::Rect rect;
  bool primary = false;
};

// The rectangle of entry `number` (1-based) of the Monitor table built from `monitors`
// in the system's order, split as the stored values read by `storedSplit` say (checked
// as the Monitor page checks them; no reader: no split). Number 0, or a number the table
// does not hold, gives the primary display (the first one when none is flagged); no
// monitors at all give an empty rectangle.
monitor::Rect ChooseDisplay(const std::vector<SystemMonitor>& monitors, int number,
                            const monitor::StoredValueReader& storedSplit = nullptr);

}  // namespace displays
