// A timed contact, as touchsim's tap, hold and stroke commands make it: down at `from`,
// in a straight line to `to` over durationMs (the panel sees it at every sample), lifted
// at the end. Time is explicit, as in ContactReporter.h.
#ifndef TOUCHSIM_CONTACTGESTURE_H
#define TOUCHSIM_CONTACTGESTURE_H

#include <cstdint>
#include <string>

#include "touchsim/FirmwareModel.h"

namespace touchsim {

constexpr int64_t kTapMs = 50;  // how long a tap stays down: five reports

class ContactGesture {
 public:
  ContactGesture(Position from, Position to, int64_t startMs, int64_t durationMs)
      : m_from(from), m_to(to), m_startMs(startMs), m_durationMs(durationMs < 0 ? 0 : durationMs) {}

  // Puts the contact down on the controller; the report bytes it gives.
  std::string Start(Controller& controller) const;
  // Moves the contact through every sample due by nowMs and lifts it at the end; the
  // report bytes. Finished() once lifted (also when something else lifted it).
  std::string Advance(Controller& controller, int64_t nowMs);
  bool Finished() const { return m_finished; }
  int64_t EndMs() const { return m_startMs + m_durationMs; }
  Position End() const { return m_to; }

  Position PositionAt(int64_t ms) const;

 private:
  Position m_from, m_to;
  int64_t m_startMs, m_durationMs;
  bool m_finished = false;
};

}  // namespace touchsim

#endif
