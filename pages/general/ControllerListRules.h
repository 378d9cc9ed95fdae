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

// Custom drawing of the list rows: the row whose index is the list's SelectedRow is drawn
// white on SelectedRowBkColor, every other row black on NormalRowBkColor; the sub-items of
// a row keep the row's colours. Draw stages and results carry the common-controls values.
namespace listdraw {
constexpr unsigned long kPrePaint = 0x00000001;      // CDDS_PREPAINT
constexpr unsigned long kItemPrePaint = 0x00010001;  // CDDS_ITEMPREPAINT
constexpr unsigned long kSubItem = 0x00020000;       // CDDS_SUBITEM
constexpr long kDoDefault = 0x00;                    // CDRF_DODEFAULT
constexpr long kNotifyItemDraw = 0x20;               // CDRF_NOTIFYITEMDRAW
constexpr long kNotifySubItemDraw = 0x20;            // CDRF_NOTIFYSUBITEMDRAW
constexpr unsigned long kWhite = 0x00FFFFFF;
constexpr unsigned long kBlack = 0x00000000;
}  // namespace listdraw

struct RowDrawStep {
  long result = listdraw::kDoDefault;
  bool setsColors = false;      // false: the colours are left as they are
  unsigned long textColor = 0;  // COLORREF
  unsigned long backgroundColor = 0;
};

RowDrawStep CustomDrawStep(unsigned long drawStage, long long itemIndex, int selectedRow,
                           unsigned long selectedRowBkColor, unsigned long normalRowBkColor);
