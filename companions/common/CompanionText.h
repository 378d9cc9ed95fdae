// Texts of the companion programs: the language Zentrova uses ("language.ini" beside the
// program, the same lookup as Zentrova's), a section of their own per program and the
// section COMPANION for what they share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace companion {

// The start-up language choice, as Zentrova makes it; call once before any text.
void ChooseLanguage();

// GetUiText(section, key) with "%1".."%9" filled from `values`.
std::wstring Text(const wchar_t* section, const wchar_t* key, const std::vector<std::wstring>& values = {});

// The shared section's texts.
std::wstring SharedText(const wchar_t* key, const std::vector<std::wstring>& values = {});

// A message in a window of its own (on top, with OK), titled `title`, in the middle of
// `display` (screen coordinates; none: where the system puts it, the primary display);
// returns when the user has closed it.
void ShowMessage(const std::wstring& title, const std::wstring& text, const RECT* display = nullptr);

}  // namespace companion
