// How the library in a program follows device changes. A hidden top-level window on a
// thread of its own gets the system's port broadcasts and, registered for them, the
// arrivals and removals of COM port and HID interfaces; while the touch service runs it
// also watches the service's published list (ServiceList.h). A change that concerns
// the controllers (DeviceChangeRules.h) brings the library's list up to date, at most
// once for the burst of messages one change sends (kDeviceSettleMs after its first),
// and when the list changed, every top-level window of the program is posted
// WM_DEVICECHANGE with DBT_DEVNODES_CHANGED: a handler that then calls GetTouchPanels
// finds the list current (one that ran on the system's own message before the rescan
// ended may have found the old one, and runs again). Nothing is enumerated at paints:
// between changes GetTouchPanels only counts. Windows only; not inside the service,
// which follows the changes itself.
#ifndef SENSILINK_DEVICE_WATCH_H
#define SENSILINK_DEVICE_WATCH_H

#include <cstdint>

#include "DeviceChangeRules.h"

namespace sensilink {

constexpr unsigned kDeviceSettleMs = 200;
constexpr const wchar_t* kDeviceWatchClass = L"sensilink device watch";

// Starts the watch once for the process, when the calling thread has a window: a program
// without one (a console tool) has no device-change handler to serve, and under Wine a
// process's first window costs it some 2 MiB. Called by InitialSensilink and
// GetTouchPanels (under the library's lock); later calls do nothing.
void StartDeviceWatch();

// WM_DEVICECHANGE's parameters as the rule reads them, and its verdict (Windows).
DeviceChange DeviceChangeOf(uintptr_t wParam, intptr_t lParam);
inline bool IsControllerDeviceChange(uintptr_t wParam, intptr_t lParam) {
  return RescansFor(DeviceChangeOf(wParam, lParam));
}

}  // namespace sensilink

#endif
