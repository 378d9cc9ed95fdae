// Panel units onto a display and pixels onto the normalised desktop coordinates:
// every pixel reachable, nothing outside the display.
#include <gtest/gtest.h>

#include <set>

#include "service/PointerRules.h"

namespace {

using monitor::Rect;
using touchservice::FromVirtualDesk;
using touchservice::PanelToPixel;
using touchservice::Pixel;
using touchservice::ToVirtualDesk;

TEST(PanelToPixel, EndsAndCentreOfADisplay) {
  const Rect display{1920, 0, 3840, 1080};  // the second of two side by side
  EXPECT_EQ(PanelToPixel(0, 0, display), (Pixel{1920, 0}));
  EXPECT_EQ(PanelToPixel(4095, 4095, display), (Pixel{3839, 1079}));
  EXPECT_EQ(PanelToPixel(2048, 2048, display), (Pixel{2880, 540}));  // 2048 * 1919 / 4095 = 959.7
  // Out of the panel's range (a corrupt report): held at the display's edges.
  EXPECT_EQ(PanelToPixel(-5, 9000, display), (Pixel{1920, 1079}));
  EXPECT_EQ(PanelToPixel(100, 100, Rect{5, 5, 5, 5}), (Pixel{5, 5}));
}

TEST(PanelToPixel, EveryPixelOfADisplayIsReachedAndNoneOutside) {
  for (int extent : {1, 2, 640, 1080, 1366, 1920, 2560, 4096}) {
    const Rect display{-extent, 100, 0, 100 + extent};  // left of the primary, as a split part may be
    std::set<int> columns;
    for (int panel = 0; panel <= 4095; ++panel) {
      const Pixel p = PanelToPixel(panel, panel, display);
      ASSERT_GE(p.x, display.left);
      ASSERT_LT(p.x, display.right);
      ASSERT_GE(p.y, display.top);
      ASSERT_LT(p.y, display.bottom);
      columns.insert(p.x);
    }
    EXPECT_EQ(static_cast<int>(columns.size()), extent) << "extent " << extent;
  }
}

// The pixel comes back exactly from its normalised value, for every pixel of desktops
// of common and awkward sizes (the plain `pixel * 65535 / width` misses most columns).
TEST(ToVirtualDesk, EveryPixelComesBackExactly) {
  for (int width : {1, 3, 800, 1024, 1920, 2560, 3840, 5760, 7680, 65536}) {
    const Rect desktop{-1280, -200, -1280 + width, -200 + width};
    for (int x = desktop.left; x < desktop.right; ++x) {
      const auto v = ToVirtualDesk({x, desktop.top}, desktop);
      ASSERT_GE(v.dx, 0);
      ASSERT_LE(v.dx, 65535);
      ASSERT_EQ(FromVirtualDesk(v, desktop).x, x) << "width " << width;
    }
  }
  // Outside the desktop: held at its edges.
  const Rect desktop{0, 0, 3840, 1080};
  EXPECT_EQ(FromVirtualDesk(ToVirtualDesk({-10, 5000}, desktop), desktop), (Pixel{0, 1079}));
}

}  // namespace
