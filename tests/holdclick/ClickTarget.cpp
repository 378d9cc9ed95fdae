// clicktarget: a plain window that records the mouse buttons it receives, the "other
// program" under the manual right-click tool in the end-to-end tests.
//
//   clicktarget LOGFILE X Y WIDTH HEIGHT [SECONDS [touch]]
//
// Writes "ready" once it is shown, then one line per button message: "left-down X Y",
// "left-up X Y", "right-down X Y", "right-up X Y" (screen coordinates), flushed at once.
// Ends when closed or after SECONDS (default 120). With "touch" (the touch service's
// tests) it is always on top, takes double clicks ("left-dblclk X Y") and records every
// move while a button is down ("move X Y"), and a click never activates it.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cwchar>
#include <cstdlib>

namespace {

FILE* g_log = nullptr;
bool g_touch = false;

void Record(const char* what, HWND window, LPARAM lParam) {
  POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window, &p);
  std::fprintf(g_log, "%s %ld %ld\n", what, p.x, p.y);
  std::fflush(g_log);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      Record("left-down", window, lParam);
      return 0;
    case WM_LBUTTONUP:
      Record("left-up", window, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      Record("right-down", window, lParam);
      return 0;
    case WM_RBUTTONUP:
      Record("right-up", window, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      Record("left-dblclk", window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (g_touch && (wParam & (MK_LBUTTON | MK_RBUTTON))) Record("move", window, lParam);
      return 0;
    case WM_MOUSEACTIVATE:
      if (g_touch) return MA_NOACTIVATE;
      break;
    case WM_TIMER:
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6) {
    std::fwprintf(stderr, L"usage: clicktarget LOGFILE X Y WIDTH HEIGHT [SECONDS [touch]]\n");
    return 3;
  }
  g_log = _wfopen(argv[1], L"w");
  if (!g_log) return 2;
  g_touch = argc > 7 && std::wcscmp(argv[7], L"touch") == 0;
  WNDCLASSW wc = {};
  wc.style = g_touch ? CS_DBLCLKS : 0;
  wc.lpfnWndProc = Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(RGB(200, 230, 200));
  wc.lpszClassName = L"ZentrovaClickTarget";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(g_touch ? WS_EX_TOPMOST : 0, wc.lpszClassName, L"click target", WS_POPUP | WS_VISIBLE,
                                _wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), nullptr, nullptr,
                                wc.hInstance, nullptr);
  if (!window) return 2;
  UpdateWindow(window);
  SetTimer(window, 1, (argc > 6 ? _wtoi(argv[6]) : 120) * 1000, nullptr);
  std::fprintf(g_log, "ready\n");
  std::fflush(g_log);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  std::fclose(g_log);
  return 0;
}
