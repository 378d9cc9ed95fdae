// monitor_preview: shows the Monitor page for displays given on the command line, so the
// map of several displays can be looked at where the X server offers only one.
//   monitor_preview WxH+X+Y ... [split=DISPLAY,TYPE,NUMBER]
// The split is stored under HKLM "SOFTWARE\Zentra" before the page reads it. The window
// stays until it is closed (or for the seconds in ZENTROVA_PREVIEW_SECONDS).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pages/monitor/MonitorPage.h"
#include "text/UiFont.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<monitor::Rect> monitors;
  for (int i = 1; i < argc; ++i) {
    int w, h, x, y;
    DWORD display, type, number;
    if (std::swscanf(argv[i], L"split=%lu,%lu,%lu", &display, &type, &number) == 3) {
      HKEY key;
      ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
      ::RegSetValueExW(key, L"SplitDisplay", 0, REG_DWORD, reinterpret_cast<BYTE*>(&display), 4);
      ::RegSetValueExW(key, L"SplitType", 0, REG_DWORD, reinterpret_cast<BYTE*>(&type), 4);
      ::RegSetValueExW(key, L"SplitNumber", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4);
      ::RegCloseKey(key);
    } else if (std::swscanf(argv[i], L"%dx%d%d%d", &w, &h, &x, &y) == 4) {
      monitors.push_back({x, y, x + w, y + h});
    }
  }
  SetMonitorSource([monitors] { return monitors; });
  CreateUiFont(9);

  HWND host = ::CreateWindowExW(0, L"STATIC", L"Monitor page", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 500, 420,
                                nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  CWnd hostWnd;
  hostWnd.Attach(host);
  CMonitorPage page;
  page.Create(IDD_MONITOR_PAGE, &hostWnd);
  hostWnd.Detach();
  page.ShowWindow(SW_SHOW);

  const wchar_t* seconds = _wgetenv(L"ZENTROVA_PREVIEW_SECONDS");
  DWORD until = ::GetTickCount() + (seconds ? std::wcstoul(seconds, nullptr, 10) * 1000 : 600000);
  MSG msg;
  while (::GetTickCount() < until && ::IsWindow(host)) {
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(20);
  }
  return 0;
}
