// Which device changes make the library (and the touch service) look at its controllers
// again: a port or a HID interface that arrived or left. Everything else the system
// tells (a USB stick's volume, a configuration change, the bare "device nodes changed")
// leaves the controllers alone. Plain code, tested natively.
#ifndef SENSILINK_DEVICE_CHANGE_RULES_H
#define SENSILINK_DEVICE_CHANGE_RULES_H

namespace sensilink {

// WM_DEVICECHANGE's events and device types, with the system's values (dbt.h).
constexpr unsigned kDeviceArrival = 0x8000;         // DBT_DEVICEARRIVAL
constexpr unsigned kDeviceRemoveComplete = 0x8004;  // DBT_DEVICEREMOVECOMPLETE
constexpr unsigned kDeviceTypeVolume = 2;           // DBT_DEVTYP_VOLUME
constexpr unsigned kDeviceTypePort = 3;             // DBT_DEVTYP_PORT
constexpr unsigned kDeviceTypeInterface = 5;        // DBT_DEVTYP_DEVICEINTERFACE
constexpr unsigned kNoDeviceType = ~0u;             // the message carried no device record

// A device interface's class, as far as the controllers go.
enum class InterfaceClass { Other, ComPort, Hid };

struct DeviceChange {
  unsigned event = 0;
  unsigned deviceType = kNoDeviceType;
  InterfaceClass interfaceClass = InterfaceClass::Other;  // for kDeviceTypeInterface
};

bool RescansFor(const DeviceChange& change);

}  // namespace sensilink

#endif
