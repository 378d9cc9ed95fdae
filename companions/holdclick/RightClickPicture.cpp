#include "RightClickPicture.h"

#include <algorithm>

namespace holdclick {

namespace {

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

// A shape with a pen and a brush of the given colours, both put back afterwards.
template <class Draw>
void WithPenAndBrush(HDC dc, int penWidth, COLORREF pen, COLORREF brush, Draw draw) {
  HPEN p = ::CreatePen(PS_SOLID, penWidth, pen);
  HBRUSH b = ::CreateSolidBrush(brush);
  HGDIOBJ oldPen = ::SelectObject(dc, p);
  HGDIOBJ oldBrush = ::SelectObject(dc, b);
  draw();
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(p);
  ::DeleteObject(b);
}

}  // namespace

COLORREF PictureBackground(bool armed) { return armed ? RGB(255, 214, 102) : RGB(236, 240, 244); }

void DrawRightClickPicture(HDC dc, const RECT& area, bool armed) {
  const COLORREF background = PictureBackground(armed);
  const COLORREF outline = RGB(40, 44, 52);
  const COLORREF lit = armed ? RGB(214, 32, 32) : RGB(0, 96, 200);
  Fill(dc, area, background);

  // The mouse: upright, two thirds as wide as high, centred in the area.
  const int height = std::max(8L, (area.bottom - area.top) * 4 / 5);
  const int width = height * 2 / 3;
  const int left = (area.left + area.right - width) / 2;
  const int top = (area.top + area.bottom - height) / 2;
  const int pen = std::max(1, height / 24);
  const int round = width / 2;
  const RECT body = {left, top, left + width, top + height};
  const int buttonsBottom = top + height * 2 / 5;
  const int middle = left + width / 2;

  WithPenAndBrush(dc, pen, outline, RGB(255, 255, 255),
                  [&] { ::RoundRect(dc, body.left, body.top, body.right, body.bottom, round, round); });
  // The right button: the body's top right quarter, filled through a clip of the body.
  HRGN bodyRegion = ::CreateRoundRectRgn(body.left, body.top, body.right + 1, body.bottom + 1, round, round);
  HRGN buttonRegion = ::CreateRectRgn(middle, top, body.right + 1, buttonsBottom);
  ::CombineRgn(buttonRegion, buttonRegion, bodyRegion, RGN_AND);
  HBRUSH litBrush = ::CreateSolidBrush(lit);
  ::FillRgn(dc, buttonRegion, litBrush);
  ::DeleteObject(litBrush);
  ::DeleteObject(buttonRegion);
  ::DeleteObject(bodyRegion);

  WithPenAndBrush(dc, pen, outline, RGB(255, 255, 255), [&] {
    ::MoveToEx(dc, left, buttonsBottom, nullptr);
    ::LineTo(dc, body.right, buttonsBottom);
    ::MoveToEx(dc, middle, top, nullptr);
    ::LineTo(dc, middle, buttonsBottom);
    // The outline again, over the filled button's edge.
    HGDIOBJ hollow = ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    ::RoundRect(dc, body.left, body.top, body.right, body.bottom, round, round);
    ::SelectObject(dc, hollow);
  });
}

}  // namespace holdclick
