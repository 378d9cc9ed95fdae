/*
 * Connects the rules for "language.ini" with the file itself and with the two globals that
 * describe the current language. Start-up and switching both list the LANGUAGES keys afresh,
 * settle on one, and set CurrentLanguageId and LanguageFilePath; the start-up path also creates
 * the font.
 */
#include "text/LanguageSelection.h"

#include <vector>

#include "controller/ProgramPath.h"
#include "text/IniTextFile.h"
#include "text/LanguageRules.h"
#include "text/UiFont.h"

WORD CurrentLanguageId = 0;
std::wstring LanguageFilePath;

namespace {

const wchar_t kLanguages[] = L"LANGUAGES";
const wchar_t kSelected[] = L"SELECTED LANGUAGE";
const wchar_t kCurrent[] = L"CURRENT LANGUAGE";

// An unknown program directory becomes an empty string, which leaves the bare name "language.ini"
// as the path.
std::wstring ProgramDirectoryOrEmpty() { return ProgramDirectory().value_or(std::wstring()); }

}  // namespace

std::wstring LanguageIniPath() { return ProgramDirectoryOrEmpty() + L"language.ini"; }

void ChooseStartupLanguage() { ChooseStartupLanguageIn(ProgramDirectoryOrEmpty(), GetSystemDefaultLangID()); }

void SwitchLanguage(int selection) { SwitchLanguageIn(ProgramDirectoryOrEmpty(), selection); }

void ChooseStartupLanguageIn(const std::wstring& programDirectory, WORD systemLanguage) {
  IniTextFile ini(programDirectory + L"language.ini");
  std::vector<std::wstring> keys;
  ini.GetKeyNames(kLanguages, keys);
  StartupLanguage choice = ChooseStartupSection(keys, ini.GetString(kSelected, kCurrent, L""), systemLanguage);

  CurrentLanguageId = choice.languageId;
  if (choice.storedPosition) ini.WriteString(kSelected, kCurrent, *choice.storedPosition);
  LanguageFilePath = LanguageFilePathFor(programDirectory, ini.GetString(choice.section, L"INIFILE", L""));
  // A missing FONT SIZE comes back as empty text and reads as 0, which CreateUiFont turns into
  // height 0.
  CreateUiFont(DecimalValue(ini.GetString(choice.section, L"FONT SIZE", L"")));
}

void SwitchLanguageIn(const std::wstring& programDirectory, int selection) {
  IniTextFile ini(programDirectory + L"language.ini");
  std::vector<std::wstring> keys;
  ini.GetKeyNames(kLanguages, keys);
  // The file may have changed since the combo box was filled: a position it no longer
  // has selects nothing.
  if (!IsKeyPosition(keys, selection)) return;

  const std::wstring& key = keys[selection];
  CurrentLanguageId = LanguageIdFromKey(key);
  // Here the section is the key as written, whereas a start-up match by system language uses the
  // four-digit form.
  LanguageFilePath = LanguageFilePathFor(programDirectory, ini.GetString(key, L"INIFILE", L""));
  ini.WriteString(kSelected, kCurrent, std::to_wstring(selection));
}
