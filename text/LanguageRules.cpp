/*
 * Turns the text found in the language settings into numbers, paths and a start-up choice, and
 * keeps no state between calls. ChooseStartupSection ties the helpers together: DecimalValue reads
 * the stored position, IsKeyPosition tests it, LanguageIdFromKey compares the keys with the system
 * language, and LanguageKeyText builds the section name.
 */
#include "text/LanguageRules.h"

#include <climits>
#include <cwchar>

WORD LanguageIdFromKey(const std::wstring& key) {
  unsigned value = 0;
  for (wchar_t c : key) {
    unsigned digit;
    if (c >= L'0' && c <= L'9')
      digit = c - L'0';
    else if (c >= L'a' && c <= L'f')
      digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
      digit = c - L'A' + 10;
    else
      continue;
    // Keeping 16 bits at every step gives the same low 16 bits as the full value.
    value = ((value << 4) + digit) & 0xFFFFu;
  }
  return static_cast<WORD>(value);
}

int UiFontPoints(int fontSize) {
  if (fontSize == 0 || (fontSize >= 6 && fontSize <= 72)) return fontSize;
  return kDefaultUiFontPoints;
}

int DecimalValue(const std::wstring& text) {
  size_t i = 0;
  // Blanks as the C library's wide-character test knows them (space, tab, line breaks).
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  long long value = 0;
  // The negative range has one more value: the limit is 2147483648 after a minus sign and
  // 2147483647 otherwise, so the signed result fits an int.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Stopping at the limit keeps the long long from overflowing on a long run of digits:
    // "99999999999" gives 2147483647.
    if (value >= limit) {
      value = limit;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

std::wstring StripDotPrefix(const std::wstring& iniFile) {
  // ".\a.ini" becomes "a.ini"; "." and ".\" hold nothing after the prefix and give an empty
  // string.
  if (!iniFile.empty() && iniFile[0] == L'.') return iniFile.size() <= 2 ? std::wstring() : iniFile.substr(2);
  return iniFile;
}

std::wstring LanguageFilePathFor(const std::wstring& programDirectory, const std::wstring& iniFile) {
  return programDirectory + StripDotPrefix(iniFile);
}

std::wstring LanguageKeyText(WORD languageId) {
  static const wchar_t digits[] = L"0123456789ABCDEF";
  std::wstring text(4, L'0');
  // Fills from the right, lowest digit first: 0x0409 yields 9, 0, 4, 0 and so "0409".
  for (int i = 3; i >= 0; --i, languageId >>= 4) text[i] = digits[languageId & 0xF];
  return text;
}

bool IsKeyPosition(const std::vector<std::wstring>& keys, int selection) {
  return selection >= 0 && static_cast<size_t>(selection) < keys.size();
}

StartupLanguage ChooseStartupSection(const std::vector<std::wstring>& keys, const std::wstring& storedCurrent,
                                     WORD systemLanguage) {
  StartupLanguage choice;
  if (!storedCurrent.empty()) {
    // Text without digits reads as 0 and so selects the first key.
    int position = DecimalValue(storedCurrent);
    // A position beyond the list (a language removed from the file) is no choice at all:
    // the system language decides and the position is stored anew.
    if (IsKeyPosition(keys, position)) {
      choice.section = keys[position];
      choice.languageId = LanguageIdFromKey(keys[position]);
      return choice;
    }
  }
  for (size_t k = 0; k < keys.size(); ++k) {
    if (LanguageIdFromKey(keys[k]) == systemLanguage) {
      choice.languageId = systemLanguage;
      // The section is rebuilt from the identifier, not copied from the key: a key "409" leads to
      // section "0409".
      choice.section = LanguageKeyText(systemLanguage);
      choice.storedPosition = std::to_wstring(k);
      return choice;
    }
  }
  choice.languageId = 0x0409;
  choice.section = L"0409";
  choice.storedPosition = L"0";
  return choice;
}
