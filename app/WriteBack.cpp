#include "app/WriteBack.h"

#include "pages/base/AppState.h"
#include "controller/ControllerOperations.h"
#include "protocol/Vocabulary.h"
#include "sensilink.h"

void WriteBackSettingsSnapshot() {
  const int n = CurrentControllerNumber;
  if (SettingsSnapshot.Taken != 1 || n <= 0) return;
  const int index = n - 1;
  SetSoundType(static_cast<unsigned char>(SettingsSnapshot.SoundType));
  SetSoundDuration(SettingsSnapshot.SoundDuration);
  SetSoundFrequency(SettingsSnapshot.SoundFrequency);
  WriteParameter(index, protocol::kRightClickEnableWord, SettingsSnapshot.RightClickEnable);
  WriteReportMode(index, static_cast<short>(SettingsSnapshot.ReportMode));
  WriteRightClickCount(index, static_cast<short>(SettingsSnapshot.RightClickCount));
  WriteDoubleClickSpeed(index, SettingsSnapshot.DoubleClickSpeed);
  WriteDoubleClickArea(index, SettingsSnapshot.DoubleClickArea);
  CommitParameters(index);
  SetPendownSound(static_cast<unsigned char>(SettingsSnapshot.PendownSound & 0xFF));
  SetPenupSound(static_cast<unsigned char>(SettingsSnapshot.PenupSound & 0xFF));
}

void FinishMainDialog(INT_PTR modalResult) {
  if (modalResult == IDCANCEL) WriteBackSettingsSnapshot();
}
