// What a profile wants against what the library or a controller holds.
#pragma once

#include <string>
#include <vector>

#include "Profile.h"

namespace zentractl {

struct Difference {
  Setting setting;
  Value wanted;
  Value held;
  std::vector<int> words;  // linearization: the indices of the words that differ
};

// One entry per wanted setting whose held value differs (or was not read), in the
// catalogue's order.
std::vector<Difference> Compare(const Values& wanted, const Values& held);

// One text line per difference ("edge-up: holds 3, profile 0"); for the linearization
// table how many words differ and which ("linearization: 2 of 50 words differ: word 0
// holds 5, profile 6; word 49 ...", the first few words in full).
std::string DescribeDifference(const Difference& difference);

// The profile's text for a value, or the raw numbers when none fits.
std::string ShowValue(Setting setting, const Value& value);

}  // namespace zentractl
