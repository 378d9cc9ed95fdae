// The controller steps every companion program shares: is the controller there and
// answering, and the one way to change a setting (the setting catalogue's exchange).
#pragma once

#include <vector>

#include "rules/SettingCatalogue.h"

namespace companion {

// The controller at `index` is listed by the library and answers a command (its
// firmware identity). The controller operations report a controller that does not open
// like a success, so this asks the question the programs need before they start.
bool ControllerAnswers(int index);

enum class WriteResult { Written, NotAcknowledged, ReadBackDiffers };

// Writes one setting (`values`: its one value, or every word of a table), makes it
// permanent and reads it back, as the row says. A refused write ends before the commit.
WriteResult WriteSetting(int index, setting::Id id, const std::vector<int>& values);

}  // namespace companion
