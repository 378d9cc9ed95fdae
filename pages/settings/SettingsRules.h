// Decisions of the Settings page that need no window: which file name is recorded for a
// chosen sound file, and how the cached library and controller values show in the
// page's controls. The page reads its controls, asks these functions and sets controls;
// what the values mean is the setting catalogue's (rules/SettingValues.h).
#pragma once

#include <optional>
#include <string>

#include "rules/SettingValues.h"

namespace settings {

// The registry text recorded for a sound file the user chose: the path unchanged when
// it contains ".wav" anywhere (case-sensitive), otherwise the path with ".bin" appended.
std::wstring SoundFileRegistryValue(const std::wstring& chosenPath);

// How a sound type shows: the two radios and which of the file buttons and buzzer
// controls (frequency and duration with their labels) are enabled.
struct SoundTypeView {
  bool mediaChecked;
  bool buzzerChecked;
  bool fileButtonsEnabled;
  bool buzzerControlsEnabled;
};
// Nothing for a sound type other than buzzer or media: those controls stay as they are.
std::optional<SoundTypeView> ViewForSoundType(unsigned short soundType);

// The touch-mode radios: drawing for mode 0, button for mode 1, neither otherwise
// (a failed read, or a mode the page does not offer).
struct TouchModeView {
  bool drawingChecked;
  bool buttonChecked;
};
TouchModeView ViewForReportMode(int reportMode);

// The auto right-click box and its time slider: checked and enabled only when the
// enable word is positive (an unanswered read's -1 counts as off) and the controller
// is not in button mode.
struct RightClickView {
  bool boxChecked;
  bool sliderEnabled;
};
RightClickView ViewForRightClick(int rightClickEnable, int reportMode);

// Text keys of the hidden manual right-click button: the caption offers to stop the
// tool while it runs and to start it otherwise.
const wchar_t* ManualRightClickKey(bool toolRunning);

// Values the page caches for the controller before any controller has been read (no
// controller current when the page initializes): no touch mode, auto right click off,
// time at the slider's lower end.
constexpr int kUnreadReportMode = -1;
constexpr int kUnreadRightClickEnable = 0;
constexpr int kUnreadRightClickCount = 0;

}  // namespace settings
