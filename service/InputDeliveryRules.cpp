#include "InputDeliveryRules.h"

namespace touchservice {

namespace {

Button PressOf(InputAction::Kind kind) {
  return kind == InputAction::Kind::LeftDown    ? Button::Left
         : kind == InputAction::Kind::RightDown ? Button::Right
                                                : Button::None;
}

Button ReleaseOf(InputAction::Kind kind) {
  return kind == InputAction::Kind::LeftUp    ? Button::Left
         : kind == InputAction::Kind::RightUp ? Button::Right
                                              : Button::None;
}

InputAction::Kind ReleaseKind(Button button) {
  return button == Button::Right ? InputAction::Kind::RightUp : InputAction::Kind::LeftUp;
}

}  // namespace

std::vector<InputAction> InputDelivery::Outgoing(const std::vector<InputAction>& actions, uint32_t stamp) const {
  std::vector<InputAction> out;
  Button held = m_held;
  if (m_owed) {
    out.push_back({ReleaseKind(m_held), m_owedAt, stamp});
    held = Button::None;
  }
  for (const InputAction& action : actions) {
    const Button released = ReleaseOf(action.kind);
    if (released != Button::None && released != held) continue;  // the system never had this press
    if (released != Button::None) held = Button::None;
    if (PressOf(action.kind) != Button::None) held = PressOf(action.kind);
    out.push_back(action);
  }
  return out;
}

void InputDelivery::Delivered(const std::vector<InputAction>& sent, size_t accepted) {
  for (size_t i = 0; i < sent.size(); ++i) {
    const InputAction& action = sent[i];
    const Button released = ReleaseOf(action.kind), pressed = PressOf(action.kind);
    if (i < accepted) {
      if (released != Button::None && released == m_held) {
        m_held = Button::None;
        m_owed = false;
      }
      if (pressed != Button::None) m_held = pressed;
    } else if (released != Button::None && released == m_held) {
      m_owed = true;  // refused: the system's button is still down
      m_owedAt = action.at;
    }
  }
}

}  // namespace touchservice
