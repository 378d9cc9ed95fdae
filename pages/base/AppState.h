// Process-wide state of the program shell. Everything here has static storage and is zero
// or empty when the process starts.
#pragma once

#include <windows.h>

// 1-based number of the controller that is current in the controller list; 0 = none.
// Written only by the controller list; operations receive CurrentControllerNumber - 1.
extern int CurrentControllerNumber;

// The values the Settings page captures when it initializes and the program writes back
// when the user leaves the main dialog with Cancel. Each field stands on its own; nothing
// copies or compares the record as a block.
struct SettingsSnapshotValues {
  WORD SoundType;  // low 8 bits of GetSoundType()
  int SoundDuration;
  int SoundFrequency;
  int RightClickEnable;  // parameter word protocol::kRightClickEnableWord
  int ReportMode;
  int RightClickCount;
  int PendownSound;  // low 8 bits used
  int PenupSound;    // low 8 bits used
  int DoubleClickSpeed;
  int DoubleClickArea;
  BYTE Taken;  // 1 once the Settings page has captured the values
};
extern SettingsSnapshotValues SettingsSnapshot;

// Named manual-reset event "ZentraScanDevice", created at start-up and kept open.
extern HANDLE ScanEvent;
// Number of touch controllers the main dialog saw at the last device change; starts at 0.
extern int LastControllerCount;

constexpr wchar_t kScanEventName[] = L"ZentraScanDevice";

// Status of the registry query of HKLM\SOFTWARE\Zentra value "ScanHid": 0 when the value
// exists with data of at most 4 bytes, otherwise the registry error; stays 0 when the key
// cannot be opened.
extern LONG ScanHidStatus;

// Private message that makes the main dialog re-apply the texts of the current language.
constexpr UINT WM_ZENTROVA_UPDATE_LANGUAGE = WM_USER + 201;
