#include "ControllerListRules.h"

ControllerColumnWidths ColumnWidthsForClientWidth(int clientWidth) {
  ControllerColumnWidths widths;
  widths.name = clientWidth / 3;
  widths.firmware = (5 * clientWidth) / 12;
  widths.display = (3 * clientWidth) / 12;
  return widths;
}

std::wstring DisplayNumberCell(int screenNumber) { return std::to_wstring(screenNumber + 1); }

RowDrawStep CustomDrawStep(unsigned long drawStage, long long itemIndex, int selectedRow,
                           unsigned long selectedRowBkColor, unsigned long normalRowBkColor) {
  using namespace listdraw;
  RowDrawStep step;
  if (drawStage == kPrePaint) {
    step.result = kNotifyItemDraw;
  } else if (drawStage == kItemPrePaint) {
    step.setsColors = true;
    if (itemIndex == selectedRow) {
      step.textColor = kWhite;
      step.backgroundColor = selectedRowBkColor;
    } else {
      step.textColor = kBlack;
      step.backgroundColor = normalRowBkColor;
    }
    step.result = kNotifySubItemDraw;
  }
  // Sub-item stage (kItemPrePaint | kSubItem) and every other stage: default drawing with
  // the colours untouched.
  return step;
}
