// Which controllers a profile or the command line asks for that this machine does not
// have: a fleet check never passes on a panel that was simply not found.
#pragma once

#include <string>
#include <vector>

#include "Profile.h"

namespace zentractl {

struct FoundController {
  int index;
  std::string name;
  std::string port;
};

struct FleetScope {
  bool wholeFleet = true;  // no CONTROLLER (or --all): every section of the profile must find its panel
  bool all = false;        // --all: at least one controller must be there
  int expected = 0;        // --expect N, else the profile's `controllers = N`; 0 when neither says
};

// One line for each thing missing: the expected count not met, a [controller name=..]
// or [controller port=..] section whose controller is not here, a [controller *]
// section with no controller at all, --all with nothing found.
std::vector<std::string> MissingControllers(const Profile& profile, const std::vector<FoundController>& found,
                                            const FleetScope& scope);

// The expected count: --expect first, else the profile's line.
int ExpectedControllers(const Profile& profile, int fromCommandLine);

}  // namespace zentractl
