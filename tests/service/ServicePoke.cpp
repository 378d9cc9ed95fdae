// servicepoke: the library calls and window messages by which other programs reach the
// touch service, one per argument, for the end-to-end tests.
//
//   servicepoke sound | mode | skip | enter | wait | ping | rescan | arrival | quit
//               | port-arrival:COMn | port-removal:COMn ...
//
// sound: UpdateAudoiSound, mode: UpdateReportMode, skip/enter: SkipServicePnp and
// EnterServicePnp, wait: 3 seconds, ping: only whether the service's window is there, rescan: WM_USER+20 to the window of class "sensilink", arrival: a
// port's arrival (WM_DEVICECHANGE) sent to it, quit: WM_DESTROY sent to it (as the
// uninstaller ends it); port-arrival and port-removal: the system's broadcast of that
// port's arrival or removal to every top-level window (DBT_DEVTYP_PORT), whether a
// service runs or not. Exit code 0, 2 when a message found no service window.
#include <windows.h>
#include <dbt.h>

#include <cstring>
#include <string>

#include "sensilink.h"

namespace {

struct PortRecord {
  DEV_BROADCAST_PORT_W header;
  wchar_t rest[16];
};

PortRecord PortChange(const std::string& port) {
  PortRecord record{};
  record.header.dbcp_size = sizeof record;
  record.header.dbcp_devicetype = DBT_DEVTYP_PORT;
  std::wstring name(port.begin(), port.end());
  wcsncpy(record.header.dbcp_name, name.c_str(), 16);
  return record;
}

// As the system tells a port's arrival or removal: to every top-level window, hidden ones too.
void BroadcastPortChange(WPARAM event, const std::string& port) {
  PortRecord record = PortChange(port);
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG,
                        5000, &ignored);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!std::strncmp(a, "port-arrival:", 13)) {
      BroadcastPortChange(DBT_DEVICEARRIVAL, a + 13);
      continue;
    }
    if (!std::strncmp(a, "port-removal:", 13)) {
      BroadcastPortChange(DBT_DEVICEREMOVECOMPLETE, a + 13);
      continue;
    }
    HWND service = ::FindWindowW(L"sensilink", nullptr);
    if (!std::strcmp(a, "sound")) {
      UpdateAudoiSound();
    } else if (!std::strcmp(a, "mode")) {
      UpdateReportMode();
    } else if (!std::strcmp(a, "skip")) {
      SkipServicePnp();
    } else if (!std::strcmp(a, "enter")) {
      EnterServicePnp();
    } else if (!std::strcmp(a, "wait")) {
      ::Sleep(3000);
    } else if (!service) {
      status = 2;
    } else if (!std::strcmp(a, "ping")) {
    } else if (!std::strcmp(a, "rescan")) {
      ::PostMessageW(service, WM_USER + 20, 0, 0);
    } else if (!std::strcmp(a, "arrival")) {
      PortRecord record = PortChange("COM5");
      ::SendMessageW(service, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&record));
    } else if (!std::strcmp(a, "quit")) {
      ::SendMessageW(service, WM_DESTROY, 0, 0);
    }
  }
  return status;
}
