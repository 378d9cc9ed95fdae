/*
 * Maps touches in two steps, panel units to a pixel of one display and that pixel to absolute
 * input coordinates, all in integers. The second step rounds up because the way back truncates;
 * changing the rounding of one without the other moves touches by a pixel.
 */
#include "PointerRules.h"

#include <cstdint>

#include "protocol/TouchReport.h"

namespace touchservice {

namespace {

// Panel value 0..kPanelMax onto 0..extent-1, rounded to the nearest pixel.
int Scale(int panel, int extent) {
  if (extent <= 1) return 0;
  const int64_t p = protocol::ClampPanel(panel);
  // Adding half the divisor rounds to nearest: panel 2048 on 1920 pixels gives 7864319 / 8190,
  // pixel 960.
  return static_cast<int>((p * (extent - 1) * 2 + protocol::kPanelMax) / (2 * protocol::kPanelMax));
}

int ToNormalized(int pixel, int origin, int extent) {
  if (extent <= 0) return 0;
  int64_t offset = pixel - origin;
  if (offset < 0) offset = 0;
  if (offset > extent - 1) offset = extent - 1;
  // Pixel 1 of 1920 gives 67455 / 1920 = 35, which maps back to 1; 34 would map back to 0. The
  // product needs 64 bits from offset 32768 on.
  const int64_t v = (offset * 65536 + extent - 1) / extent;  // rounded up
  return static_cast<int>(v > 65535 ? 65535 : v);
}

int FromNormalized(int value, int origin, int extent) {
  return origin + static_cast<int>((static_cast<int64_t>(value) * extent) >> 16);
}

}  // namespace

Pixel PanelToPixel(int panelX, int panelY, const monitor::Rect& display) {
  return {display.left + Scale(panelX, display.right - display.left),
          display.top + Scale(panelY, display.bottom - display.top)};
}

Normalized ToVirtualDesk(const Pixel& pixel, const monitor::Rect& desktop) {
  return {ToNormalized(pixel.x, desktop.left, desktop.right - desktop.left),
          ToNormalized(pixel.y, desktop.top, desktop.bottom - desktop.top)};
}

Pixel FromVirtualDesk(const Normalized& value, const monitor::Rect& desktop) {
  return {FromNormalized(value.dx, desktop.left, desktop.right - desktop.left),
          FromNormalized(value.dy, desktop.top, desktop.bottom - desktop.top)};
}

}  // namespace touchservice
