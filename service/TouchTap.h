// Taps on the controllers' touch reports, for the companion programs that must know the
// controller itself rather than the pointer: Calibrix measures one controller's raw
// positions, Screenmap learns which controller is touched. While a tap covers a line its
// reports go to the tap and make no input; the other lines keep making input.
#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "protocol/TouchReport.h"

namespace touchservice {

class TouchTaps {
 public:
  using Sink = std::function<void(const std::string& port, const protocol::TouchReport&)>;
  struct Tap {
    std::string port;  // empty: every line
    Sink sink;
  };
  using Handle = std::list<Tap>::iterator;

  Handle Open(std::string port, Sink sink);
  void Close(Handle tap);
  // Hands `report` of `port` to every tap that covers it; false when none does (the
  // report becomes input as ever).
  bool Divert(const std::string& port, const protocol::TouchReport& report);

 private:
  std::mutex m_lock;
  std::list<Tap> m_taps;
};

TouchTaps& Taps();  // the service's one set

}  // namespace touchservice
