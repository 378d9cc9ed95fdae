// Shared by the General page tests under Wine: the language files beside the test
// program and a window of the touch library's class that records what is posted to it.
// Host windows, user actions and list readers come from the page tests' support library.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "PageTestSupport.h"

namespace generaltest {

using namespace pagetest;

// Makes the language text file `name` beside the program (English.ini, German.ini) the
// current one and creates UiFont if there is none.
void UseLanguage(const std::wstring& name);

// A top-level window of class "sensilink" on a thread of its own, recording the
// messages posted to it (message, wParam, lParam) and the time each arrived.
class LibraryWindow {
 public:
  LibraryWindow();
  ~LibraryWindow();
  struct Arrival {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LONGLONG microseconds;  // QueryPerformanceCounter time
  };
  std::vector<Arrival> Arrivals();

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  void Run();
  std::thread m_thread;
  std::atomic<HWND> m_hwnd{nullptr};
  std::atomic<bool> m_ready{false};
};

LONGLONG NowMicroseconds();

}  // namespace generaltest
