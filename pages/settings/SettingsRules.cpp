#include "SettingsRules.h"

namespace settings {

std::wstring SoundFileRegistryValue(const std::wstring& chosenPath) {
  if (chosenPath.find(L".wav") != std::wstring::npos) return chosenPath;
  return chosenPath + L".bin";
}

std::optional<SoundTypeView> ViewForSoundType(unsigned short soundType) {
  switch (soundType) {
    case setting::kSoundTypeBuzzer:
      return SoundTypeView{false, true, false, true};
    case setting::kSoundTypeMedia:
      return SoundTypeView{true, false, true, false};
    default:
      return std::nullopt;
  }
}

TouchModeView ViewForReportMode(int reportMode) {
  return TouchModeView{reportMode == setting::kReportModeDrawing, reportMode == setting::kReportModeButton};
}

RightClickView ViewForRightClick(int rightClickEnable, int reportMode) {
  const bool on = rightClickEnable > 0 && reportMode != setting::kReportModeButton;
  return RightClickView{on, on};
}

const wchar_t* ManualRightClickKey(bool toolRunning) {
  return toolRunning ? L"IDC_MANUAL_RIGHT_CLICKNO" : L"IDC_MANUAL_RIGHT_CLICK";
}

}  // namespace settings
