// device_change_timing: what following device changes costs a program of the library
// (device_change_bench.sh drives it, linking and unlinking the COM port between steps).
// Reads a line from standard input before each step; prints "key value" lines:
//   count_us_per_call   GetTouchPanels between changes (what a paint costs), in us
//   controllers_before  the list at the start
//   arrival_ms          a port's arrival told as Windows tells it (the port broadcast,
//                       the COM port interface's notice, and a USB stick's volume beside
//                       them) to the library's notice to this program's window
//   controllers_arrived
//   removal_ms, controllers_removed   the same for the port's removal
#include <windows.h>
#include <dbt.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "sensilink.h"

namespace {

bool g_noticed = false;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE && wParam == DBT_DEVNODES_CHANGED) g_noticed = true;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

double NowMs() {
  LARGE_INTEGER f, t;
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void Send(HWND to, WPARAM event, void* record) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(to, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(record), SMTO_ABORTIFHUNG, 5000, &ignored);
}

// One change as Windows tells it: the port broadcast to every top-level window, the COM port
// interface's notice to the windows registered for it, a volume that came with it.
double TellChange(WPARAM event, const wchar_t* port) {
  struct {
    DEV_BROADCAST_PORT_W header;
    wchar_t rest[16];
  } portRecord{};
  portRecord.header.dbcp_size = sizeof portRecord;
  portRecord.header.dbcp_devicetype = DBT_DEVTYP_PORT;
  wcsncpy(portRecord.header.dbcp_name, port, 16);
  DEV_BROADCAST_DEVICEINTERFACE_W face{};
  face.dbcc_size = sizeof face;
  face.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  face.dbcc_classguid = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << ('E' - 'A');
  g_noticed = false;
  const double start = NowMs();
  Send(HWND_BROADCAST, event, &portRecord);
  Send(HWND_BROADCAST, event, &volume);
  if (HWND watch = ::FindWindowW(L"sensilink device watch", nullptr)) Send(watch, event, &face);
  MSG msg;
  while (!g_noticed && NowMs() - start < 10000) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  return g_noticed ? NowMs() - start : -1;
}

}  // namespace

int main() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"device change timing";
  ::RegisterClassW(&wc);
  ::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                    nullptr);
  InitialSensilink(0, -1);
  const int before = GetTouchPanels();
  constexpr int kCalls = 20000;
  const double start = NowMs();
  for (int i = 0; i < kCalls; ++i) GetTouchPanels();
  std::printf("count_us_per_call %.3f\ncontrollers_before %d\nready\n", (NowMs() - start) * 1000 / kCalls, before);
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
  const double arrival = TellChange(DBT_DEVICEARRIVAL, L"COM6");
  std::printf("arrival_ms %.1f\ncontrollers_arrived %d\nready\n", arrival, GetTouchPanels());
  std::fflush(stdout);
  std::getline(std::cin, line);
  const double removal = TellChange(DBT_DEVICEREMOVECOMPLETE, L"COM6");
  std::printf("removal_ms %.1f\ncontrollers_removed %d\n", removal, GetTouchPanels());
  return 0;
}
