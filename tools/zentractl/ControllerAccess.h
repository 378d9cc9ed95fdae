// zentractl's reach into the library and the controllers: every read and write goes
// through the controller operations, in the same calls and order as the pages make
// them (write, make permanent, read back).
#pragma once

#include <string>
#include <vector>

#include "tools/zentractl/core/Profile.h"

namespace zentractl {

struct ControllerInfo {
  int index = -1;
  std::string name;
  std::string port;      // "COM5"; "sim NAME" for a simulated controller
  std::string firmware;  // empty when the identity command failed
  int display = 0;       // as the General page lists it: screen number + 1, 0 when unread
  bool hid = false;
};

// With `details` also the firmware and display number (two exchanges per controller).
std::vector<ControllerInfo> ListControllers(bool details = true);

// The library-wide settings. `controllerIndex` is the controller whose service bracket the
// double-click operations use (-1 when there is none: then the library is asked directly).
Values ReadLibrarySettings(int controllerIndex);

// Every controller setting; false with `error` set at the first read that failed (the
// rest is not asked of a controller that does not answer).
bool ReadControllerSettings(int index, Values* values, std::string* error);

struct WriteResult {
  bool wrote = false;    // something reached the library or the controller
  bool failed = false;   // the controller did not acknowledge, did not answer the read-back, or
                         // did not confirm making the change permanent
  bool notKept = false;  // failed only because its permanent store was not confirmed
  Value readBack;        // what the library or controller holds afterwards (empty when unread)
  std::string error;
};

// Writes one setting (`held` is what was read before; for the linearization table only
// the words that differ are written).
WriteResult WriteLibrarySetting(int controllerIndex, Setting setting, const Value& wanted, Values* held);
WriteResult WriteControllerSetting(int index, Setting setting, const Value& wanted, const Value& held);
// One more permanent store of everything in the controller's RAM: true when confirmed.
bool KeepControllerParameters(int index);

}  // namespace zentractl
