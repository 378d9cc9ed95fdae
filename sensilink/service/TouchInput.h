// Pointer input from a controller's actions: absolute moves over the virtual desktop
// with the button changes, each with the stamp the touch rules gave it.
#pragma once

#include <string>
#include <vector>

#include "TouchRules.h"

namespace touchservice {

// One SendInput call for the actions of one report (so no other input falls between a
// move and its press). False when the system refused it (input blocked, or a window of
// a higher integrity level has the focus and the service has no uiAccess).
bool SendTouchInput(const std::vector<InputAction>& actions, const monitor::Rect& desktop, const std::string& where);

}  // namespace touchservice
