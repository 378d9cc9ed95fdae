// Which compiled help file and topic F1 opens: the file follows the UI language, the
// topic the window that saw the key. Plain functions, no system calls.
#pragma once

#include <cstdint>
#include <string>

// Topics of the three windows that have a help hook.
constexpr wchar_t kHelpTopicIntroduction[] = L"::/Introduction.htm";  // main dialog
constexpr wchar_t kHelpTopicSettings[] = L"::/Settings.htm";          // Settings page
constexpr wchar_t kHelpTopicAbout[] = L"::/About.htm";                // About page

// Help file for a Windows language identifier, compared as a whole (sub-language
// included): "Zentra_de.chm" for 0x0407, ..., "Zentra.chm" for every identifier not listed.
const wchar_t* HelpFileForLanguage(uint16_t languageId);

// Help reference handed to HTML Help: programDirectory (ending with a backslash, or empty
// for a reference relative to the current directory) + help file + topic. A topic given
// without its "::/" prefix ("About.htm") gets it. No length limit.
std::wstring HelpReference(const std::wstring& programDirectory, uint16_t languageId, const wchar_t* topic);

// True for the key that opens help: a key-down (WM_KEYDOWN, 0x0100) of VK_F1 (0x70).
// Shift, Ctrl and Alt are not looked at; auto-repeats count.
bool IsHelpKey(unsigned message, uintptr_t wParam);
