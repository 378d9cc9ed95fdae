/*
 * Turns the touch rules' actions into mouse input over the whole virtual desktop. SendTouchInput
 * scales each position, adds the button flag and hands everything to the system in one call; the
 * result says whether the system took it all.
 */
#include "TouchInput.h"

#include <windows.h>

#include "ServiceSettings.h"

namespace touchservice {

namespace {

DWORD ButtonFlag(InputAction::Kind kind) {
  switch (kind) {
    case InputAction::Kind::LeftDown:
      return MOUSEEVENTF_LEFTDOWN;
    case InputAction::Kind::LeftUp:
      return MOUSEEVENTF_LEFTUP;
    case InputAction::Kind::RightDown:
      return MOUSEEVENTF_RIGHTDOWN;
    case InputAction::Kind::RightUp:
      return MOUSEEVENTF_RIGHTUP;
    case InputAction::Kind::Move:
      break;
  }
  // A plain move adds no button flag, so the caller can combine the result without a special case.
  return 0;
}

const char* Name(InputAction::Kind kind) {
  switch (kind) {
    case InputAction::Kind::LeftDown:
      return "left-down";
    case InputAction::Kind::LeftUp:
      return "left-up";
    case InputAction::Kind::RightDown:
      return "right-down";
    case InputAction::Kind::RightUp:
      return "right-up";
    case InputAction::Kind::Move:
      break;
  }
  return "move";
}

}  // namespace

bool SendTouchInput(const std::vector<InputAction>& actions, const monitor::Rect& desktop, const std::string& where) {
  if (actions.empty()) return true;
  INPUT inputs[8] = {};
  UINT count = 0;
  for (const InputAction& action : actions) {
    // The array holds 8 inputs; this check keeps a longer list from writing past its end.
    if (count == sizeof inputs / sizeof inputs[0]) break;
    const Normalized v = ToVirtualDesk(action.at, desktop);
    INPUT& in = inputs[count++];
    in.type = INPUT_MOUSE;
    in.mi.dx = v.dx;
    in.mi.dy = v.dy;
    // Each input carries its position along with any button change, so a press or release takes
    // place at action.at and not where the pointer was.
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | ButtonFlag(action.kind);
    in.mi.time = action.stamp;
  }
  // SendInput returns how many inputs it inserted, so a partly accepted batch also counts as
  // refused.
  const bool sent = ::SendInput(count, inputs, sizeof(INPUT)) == count;
  if (TraceOn())
    for (const InputAction& action : actions)
      TraceNote(where, std::string("input ") + Name(action.kind) + " " + std::to_string(action.at.x) + "," +
                           std::to_string(action.at.y) + " at " + std::to_string(action.stamp) +
                           (sent ? "" : " (refused by the system)"));
  return sent;
}

}  // namespace touchservice
