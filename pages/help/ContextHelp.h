// Context help: F1 in the main dialog, the Settings page and the About page opens a topic
// of the compiled help file that matches the UI language (CurrentLanguageId), through
// HTML Help's HtmlHelpW.
#pragma once

#include <windows.h>

#include "pages/help/HelpFiles.h"

// Asks HTML Help to show topic (kHelpTopicIntroduction, kHelpTopicSettings or
// kHelpTopicAbout) of the current language's help file beside the program, with window as
// the caller. Returns what HtmlHelpW returns; null when HTML Help cannot be bound (then F1
// does nothing for the rest of the run).
HWND OpenHelpTopic(HWND window, const wchar_t* topic);

// The F1 hook of a window's PreTranslateMessage: when msg is a key-down of F1 (modifier
// keys not looked at), opens topic for window and returns true. The key is not consumed:
// the caller returns its base class's PreTranslateMessage result in every case.
bool OpenHelpOnF1(const MSG* msg, HWND window, const wchar_t* topic);
