#include "pages/general/ControllerListRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerColumns, WidthsFromClientWidth) {
  struct Case {
    int clientWidth, name, firmware, display;
  } cases[] = {
      {400, 133, 166, 100},  // truncation in every column
      {360, 120, 150, 90},   // exact divisions
      {11, 3, 4, 2},         // (5 x 11) / 12 = 4, not 5 x (11 / 12) = 0
      {1, 0, 0, 0},
      {0, 0, 0, 0},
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
  EXPECT_EQ(L"-32767", DisplayNumberCell(-32768));
}

}  // namespace
