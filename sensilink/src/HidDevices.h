// Finding our controllers among the system's HID interfaces: one enumeration of the
// present HID device interfaces, each opened for its attributes and capabilities and
// judged by HidRules. Discovery calls this once a rescan. Natively there are none.
#ifndef SENSILINK_HID_DEVICES_H
#define SENSILINK_HID_DEVICES_H

#include <string>
#include <vector>

#include "HidRules.h"

namespace sensilink {

struct HidInterfaceFound {
  std::string path;  // the device interface's path, for CreateFile (UTF-8)
  HidId id;
};

// The interfaces of ours, in the system's order. notes: one line for each interface that
// has our IDs but is not taken (another collection, caps that cannot be read), and for
// an enumeration that failed.
std::vector<HidInterfaceFound> FindHidControllers(const std::vector<HidId>& ours, std::vector<std::string>& notes);

}  // namespace sensilink

#endif
