/*
 * Checks the controller list's column widths, display cell text and custom-draw answers. The rules
 * are plain functions of numbers, so the tests call them with tables of inputs and need no window
 * or list control.
 */
#include "pages/general/ControllerListRules.h"

#include <gtest/gtest.h>

namespace {

// The expected widths fit a third, five twelfths and a quarter of the client width, each rounded
// down. For 400 that is 133, 166 and 100, in sum 399, so rounding leaves a pixel free and does not
// overflow the client area.
TEST(ControllerColumns, WidthsFromClientWidth) {
  struct Case {
    int clientWidth, name, firmware, display;
  } cases[] = {
      {400, 133, 166, 100},  // truncation in every column
      {360, 120, 150, 90},   // exact divisions
      {11, 3, 4, 2},         // (5 x 11) / 12 = 4, not 5 x (11 / 12) = 0
      {1, 0, 0, 0},         {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ControllerColumnWidths w = ColumnWidthsForClientWidth(c.clientWidth);
    EXPECT_EQ(c.name, w.name) << c.clientWidth;
    EXPECT_EQ(c.firmware, w.firmware) << c.clientWidth;
    EXPECT_EQ(c.display, w.display) << c.clientWidth;
  }
}

TEST(ControllerColumns, DisplayCellIsScreenNumberPlusOne) {
  EXPECT_EQ(L"0", DisplayNumberCell(-1));  // controller could not be opened
  EXPECT_EQ(L"1", DisplayNumberCell(0));
  EXPECT_EQ(L"2", DisplayNumberCell(1));
  // The lowest 16-bit value still just gets one added; negative numbers are not clamped to 0.
  EXPECT_EQ(L"-32767", DisplayNumberCell(-32768));
}

}  // namespace

namespace {

using namespace listdraw;

TEST(ControllerListDrawing, CurrentRowInItsOwnColours) {
  const unsigned long selectedBk = 0x00B40000, normalBk = 0x00FFFFFF;
  struct Case {
    const char* what;
    unsigned long stage;
    long long item;
    // -1 stands for no current row, so it must not match row 0.
    int selectedRow;
    long result;
    bool setsColors;
    unsigned long text, background;
  } cases[] = {
      {"pre-paint asks for items", kPrePaint, 0, 0, kNotifyItemDraw, false, 0, 0},
      {"current row", kItemPrePaint, 2, 2, kNotifySubItemDraw, true, kWhite, selectedBk},
      {"other row", kItemPrePaint, 1, 2, kNotifySubItemDraw, true, kBlack, normalBk},
      {"no current row", kItemPrePaint, 0, -1, kNotifySubItemDraw, true, kBlack, normalBk},
      {"sub-item keeps the row's colours", kItemPrePaint | kSubItem, 2, 2, kDoDefault, false, 0, 0},
      {"post-paint", 0x00000002, 0, 0, kDoDefault, false, 0, 0},
      {"item post-paint", 0x00010002, 2, 2, kDoDefault, false, 0, 0},
      {"pre-erase", 0x00000003, 0, 0, kDoDefault, false, 0, 0},
  };
  for (const auto& c : cases) {
    RowDrawStep step = CustomDrawStep(c.stage, c.item, c.selectedRow, selectedBk, normalBk);
    EXPECT_EQ(c.result, step.result) << c.what;
    EXPECT_EQ(c.setsColors, step.setsColors) << c.what;
    // The colours count just when the step sets them; in the other cases their values are left
    // unchecked.
    if (c.setsColors) {
      EXPECT_EQ(c.text, step.textColor) << c.what;
      EXPECT_EQ(c.background, step.backgroundColor) << c.what;
    }
  }
}

// Backgrounds unlike those of the table above show that the colours come from the arguments and
// are not fixed in the function.
TEST(ControllerListDrawing, ColoursFollowTheConfiguredBackgrounds) {
  RowDrawStep current = CustomDrawStep(kItemPrePaint, 0, 0, 0x00123456, 0x00ABCDEF);
  RowDrawStep other = CustomDrawStep(kItemPrePaint, 1, 0, 0x00123456, 0x00ABCDEF);
  EXPECT_EQ(0x00123456u, current.backgroundColor);
  EXPECT_EQ(0x00ABCDEFu, other.backgroundColor);
}

}  // namespace
