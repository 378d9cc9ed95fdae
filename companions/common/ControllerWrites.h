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

// NotKept: taken and read back, but the controller did not confirm making it permanent
// (its 'W''P' was refused or not answered in time): it may be lost at the next reset.
enum class WriteResult { Written, NotAcknowledged, ReadBackDiffers, NotKept };

// Writes one setting (`values`: its one value, or every word of a table), makes it
// permanent and reads it back, as the row says. A refused write ends before the commit.
WriteResult WriteSetting(int index, setting::Id id, const std::vector<int>& values);

// The text (its key among the companions' shared texts) that tells the user a write did not
// hold: a refused write the caller's `unacknowledgedKey`, the others their own. Never the
// confirmation: a write that was not made permanent is not "saved".
const wchar_t* FailureTextKey(WriteResult result, const wchar_t* unacknowledgedKey);

}  // namespace companion
