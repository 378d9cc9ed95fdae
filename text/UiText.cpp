#include "text/UiText.h"

#include "text/IniTextFile.h"
#include "text/LanguageSelection.h"
#include "text/UiFont.h"

std::wstring GetUiText(const std::wstring& section, const std::wstring& key, const std::wstring& def) {
  return IniTextFile(LanguageFilePath).GetString(section, key, def);
}

void ApplyUiText(HWND window, int controlId, const wchar_t* section, const wchar_t* key, bool sendFont) {
  if (sendFont) SendDlgItemMessageW(window, controlId, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), TRUE);
  SetDlgItemTextW(window, controlId, GetUiText(section ? section : L"", key ? key : L"").c_str());
}
