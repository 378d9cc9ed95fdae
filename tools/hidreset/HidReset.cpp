/*
 * Starts the touch library, then requests a reset if HID panels are present.
 */
#include "HidReset.h"

#include "sensilink.h"

int RunHidReset() {
  InitialSensilink(0, -1);
  if (GetHIDTouchPanels() <= 0) return 0;
  ResetDevice();
  return 1;
}
