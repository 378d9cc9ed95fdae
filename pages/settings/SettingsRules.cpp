#include "SettingsRules.h"

namespace settings {

std::wstring SoundFileRegistryValue(const std::wstring& chosenPath) {
  if (chosenPath.find(L".wav") != std::wstring::npos) return chosenPath;
  return chosenPath + L".bin";
}

std::optional<SoundTypeView> ViewForSoundType(unsigned short soundType) {
  switch (soundType) {
    case SoundTypeBuzzer:
      return SoundTypeView{false, true, false, true};
    case SoundTypeMedia:
      return SoundTypeView{true, false, true, false};
    default:
      return std::nullopt;
  }
}

PlayView ViewForPlaySounds(int playOnDown, int playOnUp) {
  if (playOnDown != 0) return PlayView{true, false};
  return PlayView{false, playOnUp != 0};
}

PlayClickWrites WritesForPlayClick(PlaySoundWrite::Setter clickedBox, bool nowChecked) {
  const PlaySoundWrite::Setter other =
      clickedBox == PlaySoundWrite::PenDown ? PlaySoundWrite::PenUp : PlaySoundWrite::PenDown;
  if (nowChecked) return PlayClickWrites{{{clickedBox, 1}, {other, 0}}, 2};
  return PlayClickWrites{{{clickedBox, 0}, {other, 0}}, 1};
}

TouchModeView ViewForReportMode(int reportMode) {
  return TouchModeView{reportMode == ReportModeDrawing, reportMode == ReportModeButton};
}

RightClickView ViewForRightClick(int rightClickEnable, int reportMode) {
  const bool on = rightClickEnable > 0 && reportMode != ReportModeButton;
  return RightClickView{on, on};
}

const wchar_t* ManualRightClickKey(bool toolRunning) {
  return toolRunning ? L"IDC_MANUAL_RIGHT_CLICKNO" : L"IDC_MANUAL_RIGHT_CLICK";
}

}  // namespace settings
