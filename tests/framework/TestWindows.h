// Helpers of the window-layer tests: common controls, a plain window class, a message pump.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// Registers the common controls and the plain class once.
void EnsureTestClasses();
// A plain window class whose procedure is DefWindowProcW.
extern const wchar_t kPlainClass[];
// Processes every queued message (through the framework's PreTranslateMessage walk).
void PumpMessages();
// Joins a log as "a b c" for readable failures.
std::string Joined(const std::vector<std::string>& log);
