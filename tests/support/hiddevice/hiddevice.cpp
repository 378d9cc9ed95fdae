// hiddevice: adds, removes and lists the virtual HID controller (test and demo
// equipment), as plugging a USB panel in and out would. The device is root-enumerated
// under ROOT\VID_1D5A&PID_0101\NNNN, so that its HID interface's path names our IDs.
//
//   hiddevice add INF [--instance N] [--channel PATH] [--descriptor foreign]
//       installs the device from INF (zentrova_vhid.inf beside zentrova_vhid.sys);
//       PATH (a Windows path, e.g. C:\zentrova-hid\channel1) is the channel its driver
//       opens, by default C:\zentrova-hid\channel; "foreign" gives it another device's
//       descriptor (a plain mouse) under our IDs
//   hiddevice remove [--instance N]
//       removes it (DIF_REMOVE): registered windows get DBT_DEVICEREMOVECOMPLETE
//   hiddevice list
//       "device INSTANCE-ID" for each virtual HID controller present
// Exit status 0 on success, 1 on failure (with a line on stderr).
#include <windows.h>
#include <setupapi.h>
#include <devguid.h>
#include <newdev.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kHardwareId[] = L"ROOT\\VID_1D5A&PID_0101";
constexpr DWORD kMaxId = 200;  // an instance ID's longest (MAX_DEVICE_ID_LEN)

std::wstring InstanceId(const std::wstring& instance) {
  std::wstring number = instance;
  while (number.size() < 4) number = L"0" + number;
  return std::wstring(kHardwareId) + L"\\" + number;
}

int Fail(const char* what) {
  std::fprintf(stderr, "hiddevice: %s failed (error %lu)\n", what, ::GetLastError());
  return 1;
}

struct Parameters {
  std::wstring channel;  // empty: the driver's default
  bool foreign = false;
};

// The driver's parameters, in the device's "Device Parameters" key.
bool WriteParameters(HDEVINFO set, SP_DEVINFO_DATA& device, const Parameters& parameters) {
  if (parameters.channel.empty() && !parameters.foreign) return true;
  HKEY key = ::SetupDiCreateDevRegKeyW(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, nullptr, nullptr);
  if (key == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  if (!parameters.channel.empty()) {
    const std::wstring nt = L"\\??\\" + parameters.channel;
    ok = ::RegSetValueExW(key, L"Channel", 0, REG_SZ, reinterpret_cast<const BYTE*>(nt.c_str()),
                          static_cast<DWORD>((nt.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  if (parameters.foreign) {
    const DWORD one = 1;
    ok = ok && ::RegSetValueExW(key, L"Descriptor", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one) ==
                   ERROR_SUCCESS;
  }
  ::RegCloseKey(key);
  return ok;
}

int Add(const std::wstring& inf, const std::wstring& instance, const Parameters& parameters) {
  wchar_t full[MAX_PATH];
  if (!::GetFullPathNameW(inf.c_str(), MAX_PATH, full, nullptr)) return Fail("GetFullPathName");
  HDEVINFO set = ::SetupDiCreateDeviceInfoList(&GUID_DEVCLASS_HIDCLASS, nullptr);
  if (set == INVALID_HANDLE_VALUE) return Fail("SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  const std::wstring id = InstanceId(instance);
  int result = 0;
  if (!::SetupDiCreateDeviceInfoW(set, id.c_str(), &GUID_DEVCLASS_HIDCLASS, nullptr, nullptr, 0, &device)) {
    result = Fail("SetupDiCreateDeviceInfo (is the device there already?)");
  } else {
    // A multi-string: the ID and an empty string.
    std::wstring ids = std::wstring(kHardwareId) + L'\0' + L'\0';
    if (!::SetupDiSetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, reinterpret_cast<const BYTE*>(ids.data()),
                                             static_cast<DWORD>(ids.size() * sizeof(wchar_t)))) {
      result = Fail("SetupDiSetDeviceRegistryProperty");
    } else if (!::SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device)) {
      result = Fail("DIF_REGISTERDEVICE");
    } else {
      if (!WriteParameters(set, device, parameters)) result = Fail("the device's parameters");
      BOOL reboot = FALSE;
      if (result == 0 && !::UpdateDriverForPlugAndPlayDevicesW(nullptr, kHardwareId, full, INSTALLFLAG_FORCE, &reboot))
        result = Fail("UpdateDriverForPlugAndPlayDevices");
      if (result != 0) ::SetupDiCallClassInstaller(DIF_REMOVE, set, &device);
    }
  }
  ::SetupDiDestroyDeviceInfoList(set);
  if (result == 0) std::printf("added %ls\n", id.c_str());
  return result;
}

int Remove(const std::wstring& instance) {
  HDEVINFO set = ::SetupDiCreateDeviceInfoList(nullptr, nullptr);
  if (set == INVALID_HANDLE_VALUE) return Fail("SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  const std::wstring id = InstanceId(instance);
  int result = 0;
  if (!::SetupDiOpenDeviceInfoW(set, id.c_str(), nullptr, 0, &device))
    result = Fail("SetupDiOpenDeviceInfo (is the device there?)");
  else if (!::SetupDiCallClassInstaller(DIF_REMOVE, set, &device))
    result = Fail("DIF_REMOVE");
  ::SetupDiDestroyDeviceInfoList(set);
  if (result == 0) std::printf("removed %ls\n", id.c_str());
  return result;
}

int List() {
  HDEVINFO set = ::SetupDiGetClassDevsW(nullptr, L"ROOT", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
  if (set == INVALID_HANDLE_VALUE) return Fail("SetupDiGetClassDevs");
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  const std::wstring prefix = std::wstring(kHardwareId) + L"\\";
  for (DWORD i = 0; ::SetupDiEnumDeviceInfo(set, i, &device); ++i) {
    wchar_t id[kMaxId];
    if (!::SetupDiGetDeviceInstanceIdW(set, &device, id, kMaxId, nullptr)) continue;
    if (::_wcsnicmp(id, prefix.c_str(), prefix.size()) == 0) std::printf("device %ls\n", id);
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: hiddevice add INF [--instance N] [--channel PATH] [--descriptor foreign]\n"
      "       hiddevice remove [--instance N]\n"
      "       hiddevice list\n",
      stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Usage();
  const std::wstring command = argv[1];
  std::wstring inf, instance = L"0";
  Parameters parameters;
  int i = 2;
  if (command == L"add") {
    if (argc < 3) return Usage();
    inf = argv[i++];
  }
  for (; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (i + 1 >= argc) return Usage();
    if (option == L"--instance")
      instance = argv[++i];
    else if (option == L"--channel" && command == L"add")
      parameters.channel = argv[++i];
    else if (option == L"--descriptor" && command == L"add" && std::wstring(argv[i + 1]) == L"foreign" && ++i)
      parameters.foreign = true;
    else
      return Usage();
  }
  if (command == L"add") return Add(inf, instance, parameters);
  if (command == L"remove") return Remove(instance);
  if (command == L"list") return List();
  return Usage();
}
