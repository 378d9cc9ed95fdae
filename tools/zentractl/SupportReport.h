// zentractl report FILE: everything support needs of this machine in one UTF-8 text
// file, so that a user sends one file instead of collecting evidence by hand.
#pragma once

#include <string>
#include <vector>

#include "ControllerAccess.h"

namespace zentractl {

// Sections, in this order: the programs beside zentractl with their file versions, the
// Windows version class, the library's configuration file and settings store (their
// paths and texts), the tail of the protocol trace, the values under HKLM
// "SOFTWARE\Zentra", the controller list and each controller's 100 parameter words.
// It holds no secret: no environment, no user or machine name, no file but those named.
// The library must have been initialized.
std::string SupportReport();

// The controller list as `zentractl list` prints it: one row a controller under a heading.
std::string ControllerTable(const std::vector<ControllerInfo>& controllers);

}  // namespace zentractl
