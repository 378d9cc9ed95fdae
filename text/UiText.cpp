#include "text/UiText.h"

#include "text/IniTextFile.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"

std::wstring GetUiText(const std::wstring& section, const std::wstring& key, const std::wstring& def) {
  return IniTextFile(LanguageFilePath).GetString(section, key, def);
}

void ApplyUiText(HWND window, int controlId, const wchar_t* section, const wchar_t* key, bool sendFont) {
  // The control is looked up once for both messages: under Wine each lookup of a dialog
  // item is a round trip to the wineserver. SetWindowTextW on the item is what
  // SetDlgItemTextW does; the text is looked up even when the control is missing.
  HWND control = GetDlgItem(window, controlId);
  if (sendFont && control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), TRUE);
  const std::wstring text = GetUiText(section ? section : L"", key ? key : L"");
  if (control) SetWindowTextW(control, text.c_str());
}
