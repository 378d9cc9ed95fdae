// Where a touch lands: panel units onto a display's pixels, and pixels onto the
// normalised 0..65535 coordinates of absolute input over the virtual desktop. Plain
// functions, no windows.
#pragma once

#include "rules/MonitorLayout.h"

namespace touchservice {

struct Pixel {
  int x = 0, y = 0;
  bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Pixel& o) const { return !(*this == o); }
};

struct Normalized {
  int dx = 0, dy = 0;
  bool operator==(const Normalized& o) const { return dx == o.dx && dy == o.dy; }
};

// Panel units 0..4095 across the display onto its pixels, rounded: 0 is the first
// column, 4095 the last, so every pixel of a display up to 4096 wide is reachable.
// Values outside the panel's range are held at its edges; the result always lies
// inside the display (an empty display gives its corner).
Pixel PanelToPixel(int panelX, int panelY, const monitor::Rect& display);

// The normalised coordinate that absolute input over the virtual desktop needs for
// pixel `pixel` to be hit exactly. The system maps a normalised value v back onto
// left + v * width / 65536 (truncated), so v is the smallest value at or above
// pixel * 65536 / width: `pixel * 65535 / width` would land one column short for most
// pixels. Pixels outside the desktop are held at its edges.
Normalized ToVirtualDesk(const Pixel& pixel, const monitor::Rect& desktop);

// The pixel the system makes of a normalised value (the inverse above), for checks.
Pixel FromVirtualDesk(const Normalized& value, const monitor::Rect& desktop);

}  // namespace touchservice
