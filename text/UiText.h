// UI text lookup in the current language's text file (LanguageFilePath).
#pragma once

#include <windows.h>

#include <string>

// Value of section/key in the current language's text file; def when the file, the section
// or the key is missing. At most 4,095 characters.
std::wstring GetUiText(const std::wstring& section, const std::wstring& key, const std::wstring& def = L"");

// The one way a window applies a text to one of its controls: with sendFont, UiFont goes to
// the control first (WM_SETFONT, redraw); then the control's text becomes
// GetUiText(section, key) - empty when the key is missing.
void ApplyUiText(HWND window, int controlId, const wchar_t* section, const wchar_t* key, bool sendFont);
