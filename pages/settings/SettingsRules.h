// Decisions of the Settings page that need no window: which file name is recorded for a
// chosen sound file, and how the cached library and controller values show in the
// page's controls. The page reads its controls, asks these functions and sets controls.
#pragma once

#include <optional>
#include <string>

#include "protocol/Vocabulary.h"

namespace settings {

// Library sound types (GetSoundType / SetSoundType).
constexpr unsigned short SoundTypeBuzzer = 1;
constexpr unsigned short SoundTypeMedia = 2;

// Controller report modes (ReadReportMode / WriteReportMode).
constexpr int ReportModeDrawing = 0;
constexpr int ReportModeButton = 1;

// Controller parameter word that switches the automatic right click on and off.
constexpr int RightClickEnableParameter = protocol::kRightClickEnableWord;

// Slider ranges of the page.
struct SliderRange {
  int min;
  int max;
};
constexpr SliderRange FrequencyRange{500, 3000};
constexpr SliderRange DurationRange{5, 50};
constexpr SliderRange RightClickTimeRange{60, 300};
constexpr SliderRange DoubleClickSpeedRange{100, 1000};
constexpr SliderRange DoubleClickAreaRange{20, 60};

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

// The two play check boxes. Playing on down wins when the library reports both.
struct PlayView {
  bool downChecked;
  bool upChecked;
};
PlayView ViewForPlaySounds(int playOnDown, int playOnUp);

// What a click on one of the play check boxes sends to the library, in call order.
// The two sounds are exclusive: switching one on switches the other off.
struct PlaySoundWrite {
  enum Setter { PenDown, PenUp } setter;
  unsigned char value;
};
struct PlayClickWrites {
  PlaySoundWrite calls[2];
  int count;
};
PlayClickWrites WritesForPlayClick(PlaySoundWrite::Setter clickedBox, bool nowChecked);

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
constexpr int UnreadReportMode = -1;
constexpr int UnreadRightClickEnable = 0;
constexpr int UnreadRightClickCount = 0;

}  // namespace settings
