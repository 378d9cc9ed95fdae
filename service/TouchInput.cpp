/*
 * Turns one report's pointer actions into a single SendInput batch of absolute mouse events. Each
 * action's point is normalized over the virtual desktop, and its kind becomes a button flag added
 * to the move. The count the system took comes back to the caller and also marks the refused
 * actions in the trace.
 */
#include "TouchInput.h"

#include <windows.h>

#include "ServiceTrace.h"

namespace touchservice {

namespace {

// Move gives 0, so or-ing the result into the event's flags leaves a plain move.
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

size_t SendTouchInput(const std::vector<InputAction>& actions, const monitor::Rect& desktop, const std::string& where) {
  if (actions.empty()) return 0;
  INPUT inputs[8] = {};
  UINT count = 0;
  for (const InputAction& action : actions) {
    // TouchInterpreter::Report makes at most three actions (move, release, press), well within the
    // eight slots.
    if (count == sizeof inputs / sizeof inputs[0]) break;
    const Normalized v = ToVirtualDesk(action.at, desktop);
    INPUT& in = inputs[count++];
    in.type = INPUT_MOUSE;
    in.mi.dx = v.dx;
    in.mi.dy = v.dy;
    // Without the virtual desk flag, absolute coordinates would span only the primary monitor.
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | ButtonFlag(action.kind);
    in.mi.time = action.stamp;
  }
  const UINT taken = ::SendInput(count, inputs, sizeof(INPUT));
  // SendInput takes events from the front, so an index at or past `taken` was refused.
  if (TraceOn())
    for (size_t i = 0; i < actions.size(); ++i)
      TraceNote(where, std::string("input ") + Name(actions[i].kind) + " " + std::to_string(actions[i].at.x) + "," +
                           std::to_string(actions[i].at.y) + " at " + std::to_string(actions[i].stamp) +
                           (i < taken ? "" : " (refused by the system)"));
  return taken;
}

}  // namespace touchservice
