// servicepoke: the library calls and window messages by which other programs reach the
// touch service, one per argument, for the end-to-end tests.
//
//   servicepoke sound | mode | skip | enter | wait | ping | rescan | arrival | quit |
//               end-session 0|1 | session CODE | exchange PORT MS | hold-port PORT MS |
//               port-arrival:COMn | port-removal:COMn ...
//
// sound: UpdateAudoiSound, mode: UpdateReportMode, skip/enter: SkipServicePnp and
// EnterServicePnp, wait: 3 seconds, ping: only whether the service's window is there,
// rescan: WM_USER+20 to the window of class "sensilink", arrival: a port's arrival
// (WM_DEVICECHANGE) sent to it, quit: WM_DESTROY sent to it (as the uninstaller ends it),
// end-session: WM_QUERYENDSESSION and then WM_ENDSESSION with wParam 0 (the log-off was
// cancelled) or 1 (the session ends), session: a session change (WM_WTSSESSION_CHANGE,
// wParam CODE: 1 console connect, 2 console disconnect, ...), exchange: an identity
// request through the service's pipe that waits MS ms for its reply (a program's long
// exchange), hold-port: holds the port's hand-over mutex for MS ms and never lets go
// (another program of the session that has the port); port-arrival and port-removal: the
// system's broadcast of that port's arrival or removal to every top-level window
// (DBT_DEVTYP_PORT), whether a service runs or not. Exit code 0, 2 when a message found
// no service window.
#include <windows.h>
#include <dbt.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sensilink.h"

namespace {

// The pipe's exchange message as the library writes it: 'X', the timeout (two bytes,
// low first), the port's length and name, then the request.
void ExchangeThroughPipe(const std::string& port, int timeoutMs) {
  DWORD session = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
  const std::wstring name = L"\\\\.\\pipe\\sensilink-touch-" + std::to_wstring(session);
  std::string message = "X";
  message += static_cast<char>(timeoutMs & 0xFF);
  message += static_cast<char>((timeoutMs >> 8) & 0xFF);
  message += static_cast<char>(port.size());
  message += port + "\x01OI\r";
  HANDLE pipe = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return;
  DWORD mode = PIPE_READMODE_MESSAGE;
  ::SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
  char reply[4096];
  DWORD got = 0;
  ::TransactNamedPipe(pipe, &message[0], static_cast<DWORD>(message.size()), reply, sizeof reply, &got, nullptr);
  ::CloseHandle(pipe);
}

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
    } else if (!std::strcmp(a, "exchange") && i + 2 < argc) {
      ExchangeThroughPipe(argv[i + 1], std::atoi(argv[i + 2]));
      i += 2;
    } else if (!std::strcmp(a, "hold-port") && i + 2 < argc) {
      const std::string port = argv[i + 1];
      HANDLE held =
          ::CreateMutexW(nullptr, TRUE, (L"Local\\sensilink-port-" + std::wstring(port.begin(), port.end())).c_str());
      ::Sleep(static_cast<DWORD>(std::atoi(argv[i + 2])));
      if (held) {
        ::ReleaseMutex(held);
        ::CloseHandle(held);
      }
      i += 2;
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
    } else if (!std::strcmp(a, "end-session") && i + 1 < argc) {
      const WPARAM ends = std::atoi(argv[++i]) != 0;
      ::SendMessageW(service, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      ::SendMessageW(service, WM_ENDSESSION, ends, ENDSESSION_LOGOFF);
    } else if (!std::strcmp(a, "session") && i + 1 < argc) {
      ::SendMessageW(service, WM_WTSSESSION_CHANGE, std::atoi(argv[++i]), 0);
    }
  }
  return status;
}
