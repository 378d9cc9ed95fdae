// The controller steps every companion program shares: is the controller there and
// answering, and the one way to change parameter words (write, commit, read back).
#pragma once

#include <cstdint>
#include <vector>

namespace companion {

// The controller at `index` is listed by the library and answers a command (its
// firmware identity). The controller operations report a controller that does not open
// like a success, so this asks the question the programs need before they start.
bool ControllerAnswers(int index);

enum class WriteResult { Written, NotAcknowledged, ReadBackDiffers };

// Writes `words` from parameter word `first` on ('S''P'), makes them permanent
// (CommitParameters) and reads every word back. Stops at the first word the controller
// does not acknowledge, before the commit.
WriteResult WriteWords(int index, int first, const std::vector<uint16_t>& words);

}  // namespace companion
