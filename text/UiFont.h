// The application font: every window sends it to its controls before setting their texts.
#pragma once

#include <windows.h>

// Current application font; null until CreateUiFont runs.
extern HFONT UiFont;

// Deletes the current UiFont and creates it anew as a point font of points x 10 tenths of a
// point, face "DEFAULT", DEFAULT_CHARSET, measured on the screen. Size 0 leaves the height
// to the font mapper; a size outside 6..72 gives the default size (UiFontPoints).
void CreateUiFont(int points);
