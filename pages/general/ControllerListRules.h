// Plain rules of the controller list: column widths from the list's client width and
// the cell texts. No windows, built and tested on every platform.
#pragma once

#include <string>

struct ControllerColumnWidths {
  int name = 0;      // column 0, controller name: W / 3
  int firmware = 0;  // column 1, firmware version: (5 x W) / 12
  int display = 0;   // column 2, display number: (3 x W) / 12
};

// Widths for a list whose client rectangle is clientWidth pixels wide; integer divisions
// truncating toward zero (400 gives 133, 166, 100).
ControllerColumnWidths ColumnWidthsForClientWidth(int clientWidth);

// Text of the display-number cell: the 0-based screen number read from the controller
// plus one, in decimal; a failed read (-1) shows "0".
std::wstring DisplayNumberCell(int screenNumber);
