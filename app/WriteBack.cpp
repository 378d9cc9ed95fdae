#include "app/WriteBack.h"

#include "pages/base/AppState.h"
#include "pages/base/ControllerSnapshot.h"
#include "controller/ControllerOperations.h"
#include "protocol/Vocabulary.h"
#include "sensilink.h"

namespace {

// The library's double-click values go through a controller's bracket (the first one
// written back, else the current one), once.
void WriteBackDoubleClick(int index) {
  if (SettingsSnapshot.DoubleClickSpeed) WriteDoubleClickSpeed(index, *SettingsSnapshot.DoubleClickSpeed);
  if (SettingsSnapshot.DoubleClickArea) WriteDoubleClickArea(index, *SettingsSnapshot.DoubleClickArea);
}

}  // namespace

void WriteBackSettingsSnapshot() {
  const int n = CurrentControllerNumber;
  if (SettingsSnapshot.Taken != 1 || n <= 0) return;
  SetSoundType(static_cast<unsigned char>(SettingsSnapshot.SoundType));
  SetSoundDuration(SettingsSnapshot.SoundDuration);
  SetSoundFrequency(SettingsSnapshot.SoundFrequency);
  bool doubleClickWritten = false;
  for (const CapturedController& captured : SettingsSnapshot.Controllers) {
    const int index = FindCapturedController(captured);
    if (index < 0) continue;
    if (captured.RightClickEnable) WriteParameter(index, protocol::kRightClickEnableWord, *captured.RightClickEnable);
    if (captured.ReportMode) WriteReportMode(index, static_cast<short>(*captured.ReportMode));
    if (captured.RightClickCount) WriteRightClickCount(index, static_cast<short>(*captured.RightClickCount));
    if (!doubleClickWritten) WriteBackDoubleClick(index);
    doubleClickWritten = true;
    CommitParameters(index);
  }
  if (!doubleClickWritten) WriteBackDoubleClick(n - 1);
  SetPendownSound(static_cast<unsigned char>(SettingsSnapshot.PendownSound & 0xFF));
  SetPenupSound(static_cast<unsigned char>(SettingsSnapshot.PenupSound & 0xFF));
}

void FinishMainDialog(INT_PTR modalResult) {
  if (modalResult == IDCANCEL) WriteBackSettingsSnapshot();
}
