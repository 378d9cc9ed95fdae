// The texts of profiles and of the command line for the setting catalogue's rows
// (rules/SettingCatalogue.h), which are the settings zentractl knows by name: where each
// lives, which texts a profile may give for it and how they map onto what the controller
// operations read and write. Ranges and encodings are the rows', the same the pages use,
// so a value the pages cannot set cannot be set here either.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/SettingCatalogue.h"
#include "rules/SettingValues.h"

namespace zentractl {

using Scope = setting::Scope;
using Setting = setting::Id;
using SettingInfo = setting::Row;
using setting::kLinearizationWords;

// A value as the operations see it: one number (a report mode, a signed edge word, a
// 0-based display number ...), or the 50 words of the linearization table.
using Value = std::vector<int>;

const std::vector<SettingInfo>& AllSettings();
const SettingInfo& Info(Setting setting);
const SettingInfo* FindSetting(const std::string& name);

// The profile text for a value; nothing when the value is one no page can set (a
// report mode 3, an edge word beyond +-10): the controller holds something a
// profile cannot express.
std::optional<std::string> FormatValue(Setting setting, const Value& value);

// The value for a profile text, or nothing with `error` saying what is allowed.
std::optional<Value> ParseValue(Setting setting, const std::string& text, std::string* error);

// A whole decimal number (optional sign), or 0x.. hexadecimal when `allowHex`.
std::optional<long> ParseNumber(const std::string& text, bool allowHex);

// What a profile may give, in words: "drawing | button", "-10..10".
std::string AllowedValues(Setting setting);

}  // namespace zentractl
