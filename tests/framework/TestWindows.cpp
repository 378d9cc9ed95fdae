/*
 * Sets up the common controls and a plain window class once per process, runs queued messages
 * through the framework's filter, and joins logs into one line for comparison. EnsureTestClasses
 * has to run before a window of the plain class is created.
 */
#include "TestWindows.h"

#include "framework/Framework.h"

const wchar_t kPlainClass[] = L"ZentrovaFrameworkTestPlain";

void EnsureTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kPlainClass;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  ::RegisterClassW(&wc);
}

void PumpMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message taken by the walk must not be dispatched as well.
    if (!PreTranslateTree(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

std::string Joined(const std::vector<std::string>& log) {
  std::string text;
  for (const std::string& entry : log) {
    if (!text.empty()) text += ' ';
    text += entry;
  }
  return text;
}
