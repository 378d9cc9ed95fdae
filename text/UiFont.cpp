#include "text/UiFont.h"

#include <cwchar>

HFONT UiFont = nullptr;

void CreateUiFont(int points) {
  if (UiFont) {
    DeleteObject(UiFont);
    UiFont = nullptr;
  }
  // Tenths of a point, held inside a range a font can have (a FONT SIZE of any text stays sane).
  long long tenths = static_cast<long long>(points) * 10;
  if (tenths > 327670) tenths = 327670;
  if (tenths < -327670) tenths = -327670;

  LOGFONTW font = {};
  font.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(font.lfFaceName, L"DEFAULT", LF_FACESIZE - 1);
  // Point size to the screen's logical units, as character height (negative).
  HDC screen = GetDC(nullptr);
  int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  int height = MulDiv(pixelsPerInch, static_cast<int>(tenths), 720);
  font.lfHeight = height < 0 ? height : -height;
  UiFont = CreateFontIndirectW(&font);
}
