// Starting the maker's companion programs that lie beside this program: Inkcheck (the
// drawing test), Holdclick (manual right click, a toggle) and Modeprep (HID setup).
// Calibrix.exe and Screenmap go through the library; see CommandLines.h.
//
// Every start uses CreateProcessW with the program's full path beside this program, no
// inherited handles, CREATE_NEW_PROCESS_GROUP, this process's environment and current
// directory, and a STARTUPINFO that is zero apart from its size. Nothing waits for a
// started program. A path that does not fit the 128-character program path buffer
// is refused: nothing is started.
#pragma once

#ifdef _WIN32

#include <optional>
#include <string>

// The full path of `companionName` beside this program, when it fits.
std::optional<std::wstring> CompanionPath(const std::wstring& companionName);

// Starts a companion; the command line may be null. Returns TRUE when the process was
// created (callers may ignore it). `hidden` adds STARTF_USESHOWWINDOW with SW_HIDE.
bool StartCompanion(const std::wstring& companionName, const wchar_t* commandLine, bool hidden);

// Inkcheck.exe with the command line " -N", N = ReadScreenNumber(...) + 1 (0 when the
// screen number cannot be read). A number that does not fit the 5-character argument
// buffer is refused. Returns whether a process was created.
bool StartInkcheck(int screenNumberPlusOne);

// The Holdclick toggle. Found a window of class "Holdclick": send it WM_DESTROY, wait
// 200 ms, delete the Run value "ManualRight" (HKLM). Not found: start Holdclick.exe,
// wait 500 ms, store its full path as the REG_SZ Run value "ManualRight".
enum class HoldclickToggle { Stopped, Started, Refused };
HoldclickToggle ToggleHoldclick();
bool IsHoldclickRunning();

// Modeprep.exe, hidden, then ScanAllDevice at once without waiting for it. Returns at
// once, with no scan, when the program's path cannot be read or does not fit.
void RunHidSetup();

// Where the Run value lives (under HKEY_LOCAL_MACHINE) and its name.
extern const wchar_t kRunKeyPath[];
extern const wchar_t kManualRightValue[];

#endif
