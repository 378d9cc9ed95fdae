// The displays the lines' touches go to, as the service's mapping takes them.
#pragma once

#include "rules/MonitorLayout.h"

namespace touchservice {

// The rectangle of display `number` (1-based, a split display's parts counted as
// displays, as the Monitor page lists them); the primary display for 0 or one that
// does not exist.
monitor::Rect DisplayRect(int number);

}  // namespace touchservice
