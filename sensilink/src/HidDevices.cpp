/*
 * Asks Windows for the present HID interfaces and sorts them by ID, top-level collection and
 * feature report size. FindHidControllers walks the device set, InterfacePath gets each path and
 * Judge opens the interface briefly to decide. Accepted ones go to found in the order of the walk;
 * an interface with our IDs that fails a later test leaves a line in notes. No handle stays open
 * afterwards: the transport opens the path again for itself.
 */
#include "HidDevices.h"

#ifdef _WIN32
#include <windows.h>
#include "base/SystemHid.h"
#include <setupapi.h>

#include "Platform.h"
#include "protocol/HidInterface.h"
#endif

namespace sensilink {

#ifdef _WIN32

namespace {

// The interface's path, or empty.
std::wstring InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& data) {
  // The first call has no buffer and is there to learn the size; its failure is expected, so the
  // size is tested instead of the result.
  DWORD size = 0;
  SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
  if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return std::wstring();
  std::vector<unsigned char> buffer(size);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
  // This is the size of the fixed structure, not of the buffer; the call refuses any other value,
  // although the path runs on past the structure.
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (!SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) return std::wstring();
  return detail->DevicePath;
}

// Judges one interface. Opened without read or write access: attributes and capabilities
// need none, and the system's own keyboards and mice refuse any other open.
void Judge(const std::wstring& path, const std::vector<HidId>& ours, std::vector<HidInterfaceFound>& found,
           std::vector<std::string>& notes) {
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OVERLAPPED, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;  // gone already, or not for us to open
  HIDD_ATTRIBUTES attributes = {};
  attributes.Size = sizeof attributes;
  if (!HidD_GetAttributes(h, &attributes)) {
    CloseHandle(h);
    return;
  }
  const HidId id{attributes.VendorID, attributes.ProductID};
  bool idOurs = false;
  for (const HidId& o : ours) idOurs = idOurs || o == id;
  // Foreign devices drop out here without a note, or every keyboard and mouse would add a line at
  // each rescan.
  if (!idOurs) {
    CloseHandle(h);
    return;
  }
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  HIDP_CAPS caps = {};
  const bool haveCaps = HidD_GetPreparsedData(h, &preparsed) && HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
  // Freed whenever it was obtained, also when HidP_GetCaps failed after it. caps is a copy and
  // outlives both this and the handle.
  if (preparsed) HidD_FreePreparsedData(preparsed);
  CloseHandle(h);
  const std::string where = HidWhere(id, Utf8(path));
  if (!haveCaps) {
    // Unreadable capabilities are tested first, because caps may then hold only zeros and the next
    // test would blame the collection.
    notes.push_back(where + ": " + HidIdText(id) + " at " + Utf8(path) + ": its capabilities cannot be read: skipped");
  } else if (!IsOurHidController(id, caps.UsagePage, caps.Usage, ours)) {
    char usage[64];
    snprintf(usage, sizeof usage, "usage page 0x%04X usage 0x%02X", caps.UsagePage, caps.Usage);
    notes.push_back(where + ": " + HidIdText(id) + " at " + Utf8(path) + ": top-level collection " + usage +
                    " is not the vendor collection: skipped");
  } else if (caps.FeatureReportByteLength < protocol::kHidExchangeReportBytes) {
    notes.push_back(where + ": " + HidIdText(id) + " at " + Utf8(path) + ": feature report of " +
                    std::to_string(caps.FeatureReportByteLength) + " bytes, not " +
                    std::to_string(protocol::kHidExchangeReportBytes) + ": skipped");
  } else {
    found.push_back({Utf8(path), id});
  }
}

}  // namespace

std::vector<HidInterfaceFound> FindHidControllers(const std::vector<HidId>& ours, std::vector<std::string>& notes) {
  std::vector<HidInterfaceFound> found;
  // Without IDs nothing could match, so the system is not asked at all.
  if (ours.empty()) return found;
  GUID hidGuid;
  HidD_GetHidGuid(&hidGuid);
  HDEVINFO set = SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) {
    notes.push_back("HID interfaces cannot be listed (error " + std::to_string(GetLastError()) + ")");
    return found;
  }
  SP_DEVICE_INTERFACE_DATA data = {};
  // The enumeration fails at once unless the structure's size is set beforehand.
  data.cbSize = sizeof data;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hidGuid, i, &data); ++i) {
    const std::wstring path = InterfacePath(set, data);
    if (!path.empty()) Judge(path, ours, found, notes);
  }
  SetupDiDestroyDeviceInfoList(set);
  return found;
}

#else

std::vector<HidInterfaceFound> FindHidControllers(const std::vector<HidId>&, std::vector<std::string>&) { return {}; }

#endif

}  // namespace sensilink
