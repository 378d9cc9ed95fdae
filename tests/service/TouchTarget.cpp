// touchtarget: a plain window that records the pointer input it receives, the program
// under the finger in the touch service's end-to-end tests.
//
//   touchtarget LOGFILE X Y WIDTH HEIGHT [SECONDS]
//
// Writes "ready" once it is shown, then one line per button message, with screen
// coordinates: "left-down X Y", "left-up X Y", "left-dblclk X Y", "right-down X Y",
// "right-up X Y", and "move X Y" for a move while a button is down; flushed at once.
// Its class takes double clicks. Ends when closed or after SECONDS (default 120).
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

FILE* g_log = nullptr;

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
    case WM_LBUTTONDBLCLK:
      Record("left-dblclk", window, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      Record("right-down", window, lParam);
      return 0;
    case WM_RBUTTONUP:
      Record("right-up", window, lParam);
      return 0;
    case WM_RBUTTONDBLCLK:
      Record("right-dblclk", window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (wParam & (MK_LBUTTON | MK_RBUTTON)) Record("move", window, lParam);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // a click is a click, not an activation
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
    std::fwprintf(stderr, L"usage: touchtarget LOGFILE X Y WIDTH HEIGHT [SECONDS]\n");
    return 3;
  }
  g_log = _wfopen(argv[1], L"w");
  if (!g_log) return 2;
  WNDCLASSW wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"ZentrovaTouchTarget";
  RegisterClassW(&wc);
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"touchtarget", WS_POPUP | WS_VISIBLE, _wtoi(argv[2]),
                      _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 2;
  SetTimer(window, 1, (argc > 6 ? _wtoi(argv[6]) : 120) * 1000, nullptr);
  UpdateWindow(window);
  std::fprintf(g_log, "ready\n");
  std::fflush(g_log);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  std::fclose(g_log);
  return 0;
}
