// Pointer input from a controller's actions: absolute moves over the virtual desktop
// with the button changes, each with the stamp the touch rules gave it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TouchRules.h"

namespace touchservice {

// One SendInput call for the actions of one report (so no other input falls between a
// move and its press). How many of them the system took: fewer than all when it refused
// (input blocked, a secure desktop in front, a session without an input desktop).
// (Windows gives no sign when it drops input for a window of a higher integrity level.)
size_t SendTouchInput(const std::vector<InputAction>& actions, const monitor::Rect& desktop, const std::string& where);

}  // namespace touchservice
