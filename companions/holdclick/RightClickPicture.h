// The tool's picture, drawn with GDI so that it scales with the window: a mouse whose
// right button is lit, on a background that turns warm while the tool is armed.
#pragma once

#include <windows.h>

namespace holdclick {

// The background behind the picture (and the tool's hint beside it).
COLORREF PictureBackground(bool armed);

void DrawRightClickPicture(HDC dc, const RECT& area, bool armed);

}  // namespace holdclick
