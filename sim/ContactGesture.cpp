/*
 * Plays a straight stroke on a simulated controller: Start touches, and repeated Advance calls
 * move the contact at each sample time and lift it at the end.
 */
#include "touchsim/ContactGesture.h"

#include <algorithm>
#include <cmath>

namespace touchsim {

Position ContactGesture::PositionAt(int64_t ms) const {
  // Also keeps a zero duration out of the division. Halfway through a stroke from 0 to 100, f is
  // 0.5 and the position 50.
  if (m_durationMs == 0 || ms >= EndMs()) return m_to;
  const double f = static_cast<double>(std::max<int64_t>(0, ms - m_startMs)) / static_cast<double>(m_durationMs);
  return {static_cast<int>(std::lround(m_from.x + f * (m_to.x - m_from.x))),
          static_cast<int>(std::lround(m_from.y + f * (m_to.y - m_from.y)))};
}

std::string ContactGesture::Start(Controller& controller) const { return controller.Touch(m_from, m_startMs); }

std::string ContactGesture::Advance(Controller& controller, int64_t nowMs) {
  std::string out;
  while (!m_finished) {
    if (!controller.ContactDown()) {
      m_finished = true;
      break;
    }
    const int64_t sample = controller.NextSampleMs();
    // Stops when neither the next sample nor the end is due yet.
    if (std::min(sample, EndMs()) > nowMs) break;
    // A sample due exactly at the end is still taken; the lift waits for a pass whose next sample
    // lies beyond it.
    if (sample <= EndMs()) {
      out += controller.Move(PositionAt(sample), sample);
      out += controller.Tick(sample);
    } else {
      out += controller.Move(m_to, EndMs());
      out += controller.Lift(EndMs());
      m_finished = true;
    }
  }
  return out;
}

}  // namespace touchsim
