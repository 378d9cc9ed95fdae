// Process-wide state of the program shell. Everything here has static storage and is zero
// or empty when the process starts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// 1-based number of the controller that is current in the controller list; 0 = none.
// Written only by the controller list; operations receive CurrentControllerNumber - 1.
extern int CurrentControllerNumber;

// One controller's values as the Settings page first read them, and what finds that
// controller again at Cancel: a rescan may have given it another index, or another
// controller its old one. A field whose read failed (or was never made) stays empty and
// is never written back.
struct CapturedController {
  int index = -1;                       // 0-based index at capture
  std::string port;                     // GetControllerPort at capture ("COM5", "sim NAME")
  std::string name;                     // GetControllerName at capture
  std::optional<int> RightClickEnable;  // parameter word protocol::kRightClickEnableWord
  std::optional<int> ReportMode;
  std::optional<int> RightClickCount;
};

// The values the Settings page captures and the program writes back when the user leaves
// the main dialog with Cancel: the library's own values once, when the page initializes,
// and each controller's values the first time the page shows that controller.
struct SettingsSnapshotValues {
  WORD SoundType;  // low 8 bits of GetSoundType()
  int SoundDuration;
  int SoundFrequency;
  int PendownSound;  // low 8 bits used
  int PenupSound;    // low 8 bits used
  // The library's double-click values, read through the controller current at
  // initialization; empty when none was.
  std::optional<int> DoubleClickSpeed;
  std::optional<int> DoubleClickArea;
  std::vector<CapturedController> Controllers;  // in the order captured
  BYTE Taken;                                   // 1 once the Settings page has captured the values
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
