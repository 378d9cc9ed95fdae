// The UI language: chosen at start-up from "language.ini" beside the program and switched
// from the General page's language combo box.
#pragma once

#include <windows.h>

#include <string>

// Windows language identifier of the UI language (chooses the help file).
extern WORD CurrentLanguageId;
// Full path of the current language's text file; empty before the start-up choice.
extern std::wstring LanguageFilePath;

// Program directory + "language.ini".
std::wstring LanguageIniPath();

// Start-up choice: stored choice, else the system's default language, else English; sets
// CurrentLanguageId and LanguageFilePath and re-creates UiFont with the language's FONT SIZE.
void ChooseStartupLanguage();

// The language at position selection of the LANGUAGES keys becomes current: sets
// CurrentLanguageId and LanguageFilePath and stores the position as CURRENT LANGUAGE.
// UiFont is left alone. A selection outside the key list changes nothing.
// The caller then re-applies the texts (General page first, then the main dialog).
void SwitchLanguage(int selection);

// The same two operations for a given program directory (ending with a backslash) and,
// at start-up, a given system language; the entry points above pass the real ones.
void ChooseStartupLanguageIn(const std::wstring& programDirectory, WORD systemLanguage);
void SwitchLanguageIn(const std::wstring& programDirectory, int selection);
