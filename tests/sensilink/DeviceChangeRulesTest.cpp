// Which of the system's device changes make the library and the touch service look at
// their controllers again.
#include <gtest/gtest.h>

#include "DeviceChangeRules.h"

namespace {

using namespace sensilink;

// Runs a table of device changes through RescansFor, which decides from the event code, the device
// type and the interface class together. Only a finished arrival or removal counts, and only for a
// port or for a COM port or HID interface.
TEST(DeviceChangeRules, OnlyPortsAndControllerInterfacesThatCameOrWentRescan) {
  // None of these codes is an arrival or a completed removal. Two rows pair them with a port, so
  // the code alone must rule them out.
  constexpr unsigned kDevNodesChanged = 0x0007, kQueryRemove = 0x8001, kRemovePending = 0x8003;
  // The class matters only for interface records: a port with class Other rescans, an interface
  // with class Other does not.
  struct Case {
    const char* what;
    DeviceChange change;
    bool rescans;
  } cases[] = {
      {"a COM port removed", {kDeviceRemoveComplete, kDeviceTypePort, InterfaceClass::Other}, true},
      {"a COM port arrived", {kDeviceArrival, kDeviceTypePort, InterfaceClass::Other}, true},
      {"a COM port interface arrived", {kDeviceArrival, kDeviceTypeInterface, InterfaceClass::ComPort}, true},
      {"a HID interface removed", {kDeviceRemoveComplete, kDeviceTypeInterface, InterfaceClass::Hid}, true},
      {"a USB stick's volume arrived", {kDeviceArrival, kDeviceTypeVolume, InterfaceClass::Other}, false},
      {"a volume removed", {kDeviceRemoveComplete, kDeviceTypeVolume, InterfaceClass::Other}, false},
      {"another interface class (a camera)", {kDeviceArrival, kDeviceTypeInterface, InterfaceClass::Other}, false},
      {"an arrival without a device record", {kDeviceArrival, kNoDeviceType, InterfaceClass::Other}, false},
      {"device nodes changed", {kDevNodesChanged, kNoDeviceType, InterfaceClass::Other}, false},
      {"a removal only asked for", {kQueryRemove, kDeviceTypePort, InterfaceClass::Other}, false},
      {"a removal still pending", {kRemovePending, kDeviceTypePort, InterfaceClass::Other}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RescansFor(c.change), c.rescans) << c.what;
}

}  // namespace
