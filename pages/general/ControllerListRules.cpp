#include "ControllerListRules.h"

ControllerColumnWidths ColumnWidthsForClientWidth(int clientWidth) {
  ControllerColumnWidths widths;
  widths.name = clientWidth / 3;
  widths.firmware = (5 * clientWidth) / 12;
  widths.display = (3 * clientWidth) / 12;
  return widths;
}

std::wstring DisplayNumberCell(int screenNumber) {
  return std::to_wstring(screenNumber + 1);
}
