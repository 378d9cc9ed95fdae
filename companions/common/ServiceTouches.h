// The touch service's reports of one controller (or of every one), for a companion program
// that must know the controller itself: while a ServiceTouches lives the service makes no
// input of those reports and hands them here instead. They arrive on the thread that made
// it (through a message-only window), so a window's code takes them as it takes a click.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "protocol/TouchReport.h"

namespace companion {

class ServiceTouches {
 public:
  using Sink = std::function<void(const std::string& port, const protocol::TouchReport& report)>;
  // Nothing when the service does not run or has no line `port` (empty: every line).
  // With `resetAfter` the service sends 'R''S' to `port` when this ends, however the
  // program ends.
  static std::unique_ptr<ServiceTouches> Open(const std::string& port, bool resetAfter, Sink sink);
  ~ServiceTouches();
  ServiceTouches(const ServiceTouches&) = delete;
  ServiceTouches& operator=(const ServiceTouches&) = delete;

 private:
  ServiceTouches(HANDLE pipe, Sink sink);
  void Read();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HANDLE m_pipe;
  HANDLE m_stop;
  HWND m_window = nullptr;
  Sink m_sink;
  std::thread m_reader;
};

}  // namespace companion
