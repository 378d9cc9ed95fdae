#include "CompanionText.h"

#include <windows.h>

#include "Placeholders.h"
#include "text/LanguageSelection.h"
#include "text/UiText.h"

namespace companion {

void ChooseLanguage() { ChooseStartupLanguage(); }

std::wstring Text(const wchar_t* section, const wchar_t* key, const std::vector<std::wstring>& values) {
  return FillPlaceholders(GetUiText(section, key), values);
}

std::wstring SharedText(const wchar_t* key, const std::vector<std::wstring>& values) {
  return Text(L"COMPANION", key, values);
}

void ShowMessage(const std::wstring& title, const std::wstring& text) {
  ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace companion
