// Which of the system's HID interfaces are our controllers, and what a HID controller is
// called where a serial one names its port. Pure: the enumeration (HidDevices) asks the
// system and these decide.
#ifndef SENSILINK_HID_RULES_H
#define SENSILINK_HID_RULES_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sensilink {

struct HidId {
  uint16_t vendor = 0, product = 0;
  bool operator==(const HidId& o) const { return vendor == o.vendor && product == o.product; }
};

// "1D5A:0101": four hexadecimal digits each side.
std::optional<HidId> ParseHidId(const std::string& text);
std::string HidIdText(const HidId& id);  // "1D5A:0101"

// Ours: its vendor and product IDs are one of ours and the interface's top-level
// collection is the vendor collection that carries the exchange. Windows gives each
// top-level collection an interface of its own; Wine gives one for all, whose
// capabilities are the first collection's (the vendor one): both pass on their caps.
bool IsOurHidController(const HidId& attributes, uint16_t usagePage, uint16_t usage, const std::vector<HidId>& ours);

// What stands for the interface's path where a serial controller names its port (in the
// list, the trace and the programs' 64-byte port buffers): short, and the same for the
// same interface at every enumeration. "HID-1D5A-0101-" and 8 hexadecimal digits of the
// path's hash.
std::string HidWhere(const HidId& id, const std::string& path);

}  // namespace sensilink

#endif
