// A Windows program for the virtual HID controller's tests: reaches the device as the
// library will, through SetupDi, hid.dll and WM_DEVICECHANGE, and prints what it saw.
//
//   VirtualHidClient list                 "hid VID PID PAGE:USAGE in IN feature FEATURE PATH"
//                                         for each HID interface
//   VirtualHidClient exchange FRAME MS    sends SOH FRAME CR on feature report 1 and polls
//                                         report 1 for MS ms: "reply TEXT" and "length M"
//                                         (data byte 0), or "no reply"
//   VirtualHidClient stale FRAME1 FRAME2  a reply left unread, then a new request:
//                                         "reply TEXT" of the second
//   VirtualHidClient contacts MS          "contacts N" (feature report 4)
//   VirtualHidClient read N MS            reads up to N input reports within MS ms, up to
//                                         a contact's lift (report 5, 0):
//                                         "report ID B1 B2 ..." (hex), "reads done"
//   VirtualHidClient rawinput MS          raw input (WM_INPUT) of our collections for MS ms
//                                         or up to a contact's lift: "input B0 B1 ..." (hex)
//   VirtualHidClient watch MS             a window registered for HID interface changes,
//                                         with a read pending on the device: "arrival",
//                                         "removecomplete", "read failed ERROR" lines
//                                         for MS ms
// Exit status 0, or 1 when the device is not there.
#include <windows.h>
#include <dbt.h>
#include "base/SystemHid.h"
#include <setupapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "protocol/HidInterface.h"

namespace {

struct Interface {
  std::wstring path;
  HIDD_ATTRIBUTES attributes{};
  HIDP_CAPS caps{};
};

void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

HANDLE OpenPath(const std::wstring& path, DWORD flags = 0) {
  return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

std::vector<Interface> Interfaces() {
  std::vector<Interface> found;
  GUID hid;
  ::HidD_GetHidGuid(&hid);
  HDEVINFO set = ::SetupDiGetClassDevsW(&hid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return found;
  SP_DEVICE_INTERFACE_DATA data{};
  data.cbSize = sizeof data;
  for (DWORD i = 0; ::SetupDiEnumDeviceInterfaces(set, nullptr, &hid, i, &data); ++i) {
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
    std::vector<BYTE> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof *detail;
    if (!::SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) continue;
    Interface entry;
    entry.path = detail->DevicePath;
    HANDLE h = OpenPath(entry.path);
    if (h == INVALID_HANDLE_VALUE) continue;
    entry.attributes.Size = sizeof entry.attributes;
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (::HidD_GetAttributes(h, &entry.attributes) && ::HidD_GetPreparsedData(h, &preparsed)) {
      ::HidP_GetCaps(preparsed, &entry.caps);
      ::HidD_FreePreparsedData(preparsed);
      found.push_back(entry);
    }
    ::CloseHandle(h);
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return found;
}

// Our controller's interface: our IDs and the vendor collection.
bool FindController(Interface& controller) {
  for (const Interface& entry : Interfaces()) {
    if (entry.attributes.VendorID == protocol::kHidVendorId && entry.attributes.ProductID == protocol::kHidProductId &&
        entry.caps.UsagePage == protocol::kHidVendorUsagePage && entry.caps.Usage == protocol::kHidVendorUsage) {
      controller = entry;
      return true;
    }
  }
  std::fprintf(stderr, "VirtualHidClient: no virtual HID controller\n");
  return false;
}

bool SendFrame(HANDLE h, const std::string& body) {
  unsigned char report[protocol::kHidExchangeReportBytes] = {protocol::kHidExchangeReportId};
  const std::string frame = "\x01" + body + "\r";
  report[1] = static_cast<unsigned char>(frame.size());
  std::copy(frame.begin(), frame.end(), report + 2);
  return ::HidD_SetFeature(h, report, sizeof report) != FALSE;
}

// Polls feature report 1 until a reply is there or ms have passed. length: the reply's
// length as data byte 0 gives it (beyond kHidMaxFrameBytes for one that did not fit).
bool PollReply(HANDLE h, int ms, std::string& reply, int* length = nullptr) {
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(ms);
  do {
    unsigned char report[protocol::kHidExchangeReportBytes] = {protocol::kHidExchangeReportId};
    if (!::HidD_GetFeature(h, report, sizeof report)) return false;
    if (report[1] != 0) {
      const int m = report[1] < protocol::kHidMaxFrameBytes ? report[1] : static_cast<int>(protocol::kHidMaxFrameBytes);
      reply.assign(reinterpret_cast<const char*>(report + 2), static_cast<size_t>(m));
      if (length) *length = report[1];
      return true;
    }
    ::Sleep(2);
  } while (::GetTickCount64() < end);
  return false;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      text += hex;
    }
  }
  return text;
}

int List() {
  for (const Interface& entry : Interfaces())
    Say("hid %04X %04X %04X:%04X in %u feature %u %ls", entry.attributes.VendorID, entry.attributes.ProductID,
        entry.caps.UsagePage, entry.caps.Usage, entry.caps.InputReportByteLength, entry.caps.FeatureReportByteLength,
        entry.path.c_str());
  return 0;
}

int Exchange(const std::vector<std::string>& frames, int ms) {
  Interface controller;
  if (!FindController(controller)) return 1;
  HANDLE h = OpenPath(controller.path);
  if (h == INVALID_HANDLE_VALUE) return 1;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!SendFrame(h, frames[i])) {
      Say("set feature failed %lu", ::GetLastError());
      ::CloseHandle(h);
      return 1;
    }
    if (i + 1 < frames.size()) ::Sleep(300);  // its reply waits, unread
  }
  std::string reply;
  int length = 0;
  const ULONGLONG start = ::GetTickCount64();
  if (PollReply(h, ms, reply, &length)) {
    Say("reply %s", Printable(reply).c_str());
    Say("length %d", length);
    Say("took %llu ms", ::GetTickCount64() - start);
    // Handed out once: the next poll finds nothing.
    std::string again;
    if (PollReply(h, 0, again))
      Say("again %s", Printable(again).c_str());
    else
      Say("then nothing");
  } else {
    Say("no reply");
  }
  ::CloseHandle(h);
  return 0;
}

int Contacts() {
  Interface controller;
  if (!FindController(controller)) return 1;
  HANDLE h = OpenPath(controller.path);
  unsigned char report[protocol::kHidContactCountReportBytes] = {protocol::kHidContactCountReportId};
  if (!::HidD_GetFeature(h, report, sizeof report)) {
    Say("get feature 4 failed %lu", ::GetLastError());
    return 1;
  }
  Say("contacts %u", report[1]);
  ::CloseHandle(h);
  return 0;
}

int Read(int count, int ms) {
  Interface controller;
  if (!FindController(controller)) return 1;
  HANDLE h = OpenPath(controller.path, FILE_FLAG_OVERLAPPED);
  OVERLAPPED overlapped{};
  overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(ms);
  Say("listening");
  for (int got = 0; got < count;) {
    unsigned char buffer[64] = {};
    DWORD n = 0;
    ::ResetEvent(overlapped.hEvent);
    if (!::ReadFile(h, buffer, sizeof buffer, &n, &overlapped)) {
      if (::GetLastError() != ERROR_IO_PENDING) {
        Say("read failed %lu", ::GetLastError());
        break;
      }
      const ULONGLONG now = ::GetTickCount64();
      if (now >= end || ::WaitForSingleObject(overlapped.hEvent, static_cast<DWORD>(end - now)) != WAIT_OBJECT_0) {
        ::CancelIo(h);
        break;
      }
      if (!::GetOverlappedResult(h, &overlapped, &n, FALSE)) {
        Say("read failed %lu", ::GetLastError());
        break;
      }
    }
    std::string line = "report";
    for (DWORD i = 0; i < n; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", buffer[i]);
      line += hex;
    }
    Say("%s", line.c_str());
    ++got;
    if (n >= 2 && buffer[0] == protocol::kHidContactEventReportId && buffer[1] == 0) break;
  }
  Say("reads done");
  ::CloseHandle(h);
  return 0;
}

bool rawLifted = false;

LRESULT CALLBACK RawInputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INPUT) return ::DefWindowProcW(window, message, wParam, lParam);
  UINT size = 0;
  ::GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER));
  std::vector<BYTE> data(size);
  if (size && ::GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, data.data(), &size,
                                sizeof(RAWINPUTHEADER)) == size) {
    const auto* input = reinterpret_cast<const RAWINPUT*>(data.data());
    if (input->header.dwType == RIM_TYPEHID) {
      for (DWORD r = 0; r < input->data.hid.dwCount; ++r) {
        const BYTE* report = input->data.hid.bRawData + r * input->data.hid.dwSizeHid;
        std::string line = "input";
        for (DWORD i = 0; i < input->data.hid.dwSizeHid; ++i) {
          char hex[4];
          std::snprintf(hex, sizeof hex, " %02X", report[i]);
          line += hex;
        }
        Say("%s", line.c_str());
        if (report[0] == protocol::kHidContactEventReportId && report[1] == 0) rawLifted = true;
      }
    }
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// Raw input of the vendor, mouse and touch-screen collections, also while the window is
// not in the foreground.
int RawInput(int ms) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = RawInputProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VirtualHidRawInput";
  ::RegisterClassW(&windowClass);
  HWND window = ::CreateWindowW(windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  const USHORT usages[][2] = {{protocol::kHidVendorUsagePage, protocol::kHidVendorUsage},
                              {protocol::kHidMouseUsagePage, protocol::kHidMouseUsage},
                              {protocol::kHidTouchUsagePage, protocol::kHidTouchUsage}};
  RAWINPUTDEVICE devices[3] = {};
  for (int i = 0; i < 3; ++i) {
    devices[i].usUsagePage = usages[i][0];
    devices[i].usUsage = usages[i][1];
    devices[i].dwFlags = RIDEV_INPUTSINK;
    devices[i].hwndTarget = window;
  }
  if (!::RegisterRawInputDevices(devices, 3, sizeof devices[0])) Say("register failed %lu", ::GetLastError());
  Say("listening");
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (ULONGLONG now; !rawLifted && (now = ::GetTickCount64()) < end;) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  Say("inputs done");
  ::DestroyWindow(window);
  return 0;
}

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE && (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
      const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam);
      Say("%s %ls", wParam == DBT_DEVICEARRIVAL ? "arrival" : "removecomplete", device->dbcc_name);
    }
    return TRUE;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

int Watch(int ms) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WatchProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VirtualHidWatch";
  ::RegisterClassW(&windowClass);
  HWND window = ::CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  ::HidD_GetHidGuid(&filter.dbcc_classguid);
  HDEVNOTIFY notify = ::RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  if (!notify) Say("register failed %lu", ::GetLastError());

  Interface controller;
  HANDLE h = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  unsigned char buffer[64];
  bool pending = false;
  if (FindController(controller)) {
    h = OpenPath(controller.path, FILE_FLAG_OVERLAPPED);
    DWORD n = 0;
    pending = !::ReadFile(h, buffer, sizeof buffer, &n, &overlapped) && ::GetLastError() == ERROR_IO_PENDING;
  }
  Say(pending ? "watching, read pending" : "watching");
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (ULONGLONG now; (now = ::GetTickCount64()) < end;) {
    HANDLE events[1] = {overlapped.hEvent};
    const DWORD r =
        ::MsgWaitForMultipleObjects(pending ? 1 : 0, events, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    if (pending && r == WAIT_OBJECT_0) {
      DWORD n = 0;
      if (::GetOverlappedResult(h, &overlapped, &n, FALSE))
        Say("read %lu bytes", n);
      else
        Say("read failed %lu", ::GetLastError());
      pending = false;
      continue;
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  Say("watch done");
  if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  auto number = [&](int i, int fallback) { return argc > i ? std::atoi(argv[i]) : fallback; };
  if (command == "list") return List();
  if (command == "exchange" && argc >= 3) return Exchange({argv[2]}, number(3, 2000));
  if (command == "stale" && argc >= 4) return Exchange({argv[2], argv[3]}, 5000);
  if (command == "contacts") return Contacts();
  if (command == "read") return Read(number(2, 1), number(3, 5000));
  if (command == "watch") return Watch(number(2, 10000));
  if (command == "rawinput") return RawInput(number(2, 10000));
  std::fprintf(stderr,
               "usage: VirtualHidClient list | exchange FRAME [MS] | stale FRAME1 FRAME2 | contacts |\n"
               "       read N MS | watch MS\n");
  return 2;
}
