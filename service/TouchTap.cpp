/*
 * Keeps the open taps in a list, whose iterators stay valid as handles while other taps come and
 * go. One lock covers opening, closing and delivery.
 */
#include "TouchTap.h"

#include <string.h>

namespace touchservice {

TouchTaps::Handle TouchTaps::Open(std::string port, Sink sink) {
  std::lock_guard<std::mutex> l(m_lock);
  return m_taps.insert(m_taps.end(), Tap{std::move(port), std::move(sink)});
}

// Waits for a Divert in progress, so the sink is not called after this returns. A sink must
// therefore not call back into this set.
void TouchTaps::Close(Handle tap) {
  std::lock_guard<std::mutex> l(m_lock);
  m_taps.erase(tap);
}

bool TouchTaps::Divert(const std::string& port, const protocol::TouchReport& report) {
  std::lock_guard<std::mutex> l(m_lock);
  bool taken = false;
  for (const Tap& tap : m_taps) {
    if (!tap.port.empty() && _stricmp(tap.port.c_str(), port.c_str()) != 0) continue;
    tap.sink(port, report);
    taken = true;
  }
  return taken;
}

TouchTaps& Taps() {
  static TouchTaps taps;
  return taps;
}

}  // namespace touchservice
