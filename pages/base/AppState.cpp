#include "pages/base/AppState.h"

int CurrentControllerNumber = 0;
SettingsSnapshotValues SettingsSnapshot = {};
HANDLE ScanEvent = nullptr;
LONG ScanHidStatus = 0;
int LastControllerCount = 0;
