#include "text/UiFont.h"

#include <cwchar>

#include "text/LanguageRules.h"

HFONT UiFont = nullptr;

void CreateUiFont(int points) {
  if (UiFont) {
    DeleteObject(UiFont);
    UiFont = nullptr;
  }
  // Tenths of a point, of a size the dialogs stay usable with (a FONT SIZE of any text).
  long long tenths = static_cast<long long>(UiFontPoints(points)) * 10;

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
