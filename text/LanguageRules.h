// The rules by which "language.ini" is read: language keys, decimal values, the INIFILE
// name, and the start-up choice of the UI language. Plain functions, no system calls, so
// they build and are tested on every platform.
#pragma once

#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
typedef unsigned short WORD;
#endif

// Language identifier of a LANGUAGES key: every hexadecimal digit (0-9, a-f, A-F), left to
// right, shifts the value one digit up; other characters are skipped; the value is cut to
// 16 bits. "0409", "409" and "04-09" all give 0x0409.
WORD LanguageIdFromKey(const std::wstring& key);

// Decimal value as the framework reads CURRENT LANGUAGE and FONT SIZE: leading blanks, an
// optional sign, then digits up to the first non-digit; no digits gives 0. Values beyond
// the int range are held at INT_MAX / INT_MIN.
int DecimalValue(const std::wstring& text);

// Point size that UiFont takes for a FONT SIZE value: 6..72 as it stands, 0 as 0 (the
// font mapper's height, a language without FONT SIZE); any other value would make the
// dialogs unusable and gives the start-up size kDefaultUiFontPoints.
constexpr int kDefaultUiFontPoints = 9;
int UiFontPoints(int fontSize);

// INIFILE value with a leading "." and the character after it (".\") dropped; a value of
// one character that is "." becomes empty. Other values are returned unchanged.
std::wstring StripDotPrefix(const std::wstring& iniFile);

// Full path of a language text file: program directory + the INIFILE value after the "." rule.
std::wstring LanguageFilePathFor(const std::wstring& programDirectory, const std::wstring& iniFile);

// "%04X" of a language identifier (four upper-case hexadecimal digits).
std::wstring LanguageKeyText(WORD languageId);

// Outcome of the start-up language choice.
struct StartupLanguage {
  std::wstring section;                        // section of "language.ini" naming INIFILE and FONT SIZE
  WORD languageId = 0x0409;                    // becomes CurrentLanguageId
  std::optional<std::wstring> storedPosition;  // value to write to CURRENT LANGUAGE; none: write nothing
};

// Start-up choice over the LANGUAGES keys (file order), the stored CURRENT LANGUAGE text and
// the system's default language:
//  - a stored position (non-empty text, value >= 0, inside the key list) selects that key;
//    nothing is written;
//  - otherwise the first key whose identifier equals the system language is chosen and its
//    position is stored; the section is the identifier in "%04X" form;
//  - otherwise English: 0x0409, section "0409", position "0" stored.
// A stored position at or beyond the number of keys counts as no stored choice.
StartupLanguage ChooseStartupSection(const std::vector<std::wstring>& keys, const std::wstring& storedCurrent,
                                     WORD systemLanguage);

// True when selection is a position in the key list (0 <= selection < keys.size()).
bool IsKeyPosition(const std::vector<std::wstring>& keys, int selection);
