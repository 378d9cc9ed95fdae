// servicepoke: the library calls and window messages by which other programs reach the
// touch service, one per argument, for the end-to-end tests.
//
//   servicepoke sound | mode | skip | enter | wait | ping | rescan | arrival | quit ...
//
// sound: UpdateAudoiSound, mode: UpdateReportMode, skip/enter: SkipServicePnp and
// EnterServicePnp, wait: 3 seconds, ping: only whether the service's window is there, rescan: WM_USER+20 to the window of class "sensilink", arrival: a
// device arrival (WM_DEVICECHANGE) sent to it, quit: WM_DESTROY sent to it (as the
// uninstaller ends it). Exit code 0, 2 when a message found no service window.
#include <windows.h>
#include <dbt.h>

#include <cstring>

#include "sensilink.h"

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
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
      ::SendMessageW(service, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
    } else if (!std::strcmp(a, "quit")) {
      ::SendMessageW(service, WM_DESTROY, 0, 0);
    }
  }
  return status;
}
