#include "ControllerButton.h"

#include <string>

void CControllerButton::DrawItem(LPDRAWITEMSTRUCT item) {
  HDC dc = item->hDC;
  RECT box = item->rcItem;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const bool pressed = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF face = pressed ? RGB(150, 190, 240) : focused ? RGB(215, 232, 255) : RGB(236, 236, 236);
  const COLORREF frame = focused ? RGB(0, 70, 160) : RGB(130, 130, 130);
  const int frameWidth = focused ? 6 : 2;

  HBRUSH faceBrush = ::CreateSolidBrush(face);
  ::FillRect(dc, &box, faceBrush);
  ::DeleteObject(faceBrush);
  HBRUSH frameBrush = ::CreateSolidBrush(frame);
  for (int i = 0; i < frameWidth; ++i) {
    const RECT ring{box.left + i, box.top + i, box.right - i, box.bottom - i};
    ::FrameRect(dc, &ring, frameBrush);
  }
  ::DeleteObject(frameBrush);

  const std::wstring caption = GetWindowText();
  HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0, 0, 0));
  RECT text{box.left + 12, box.top + 8, box.right - 12, box.bottom - 8};
  RECT measured = text;
  ::DrawTextW(dc, caption.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  text.top += ((text.bottom - text.top) - (measured.bottom - measured.top)) / 2;
  ::DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
  ::SelectObject(dc, oldFont);
}
