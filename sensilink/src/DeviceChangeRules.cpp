#include "DeviceChangeRules.h"

namespace sensilink {

bool RescansFor(const DeviceChange& change) {
  if (change.event != kDeviceArrival && change.event != kDeviceRemoveComplete) return false;
  if (change.deviceType == kDeviceTypePort) return true;
  return change.deviceType == kDeviceTypeInterface && change.interfaceClass != InterfaceClass::Other;
}

}  // namespace sensilink
