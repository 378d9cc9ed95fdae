// SensilinkTouch.exe, the touch library's service: one per session (a second start
// ends at once with 0). The installer starts it after an install and at every log-on
// (HKLM Run); the uninstaller ends it (WM_DESTROY or WM_CLOSE to its window of class
// "sensilink"). Exit code 0, or 1 when its window cannot be made.
#include <windows.h>

#include "ServiceFigures.h"
#include "ServiceWindow.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  HANDLE instance = ::CreateMutexW(nullptr, FALSE, L"Local\\sensilink-touch-service");
  if (instance && ::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(instance);
    return 0;
  }
  touchservice::ServiceWindow service;
  if (!service.Create()) return 1;
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  service.Shutdown();
  touchservice::WriteFigures();
  if (instance) ::CloseHandle(instance);
  return 0;
}
