// What the system has taken of one line's input. The system may refuse input (a secure
// desktop in front, a session without an input desktop): a refused move or press is
// simply lost, but a refused release leaves the system's button down, so it is owed
// and sent again, on the line's tick and before any later input, until it goes
// through. A press the system refused is no button it holds: its release is left out.
// Plain code; the line's thread hands each batch to the system and says how much of it
// was taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TouchRules.h"

namespace touchservice {

class InputDelivery {
 public:
  // What to hand to the system now for `actions`: an owed release first (stamped
  // `stamp`), then the actions, less any release of a button the system does not hold.
  std::vector<InputAction> Outgoing(const std::vector<InputAction>& actions, uint32_t stamp) const;
  // The system took the first `accepted` actions of `sent` (an Outgoing batch).
  void Delivered(const std::vector<InputAction>& sent, size_t accepted);
  // A release the system refused is still to be sent.
  bool Owes() const { return m_owed; }
  // The button the system holds down from this line.
  Button Held() const { return m_held; }

 private:
  Button m_held = Button::None;
  bool m_owed = false;
  Pixel m_owedAt;  // where the refused release was
};

// Whether the line's thread ticks while it waits for the line (the lost lift's check
// and the owed release): only while a button is down or a release is owed.
inline bool LineTicks(Button pressed, const InputDelivery& delivery) {
  return pressed != Button::None || delivery.Owes();
}

}  // namespace touchservice
