// The settings zentractl knows by name: where each lives (the library or a controller),
// which texts a profile may give for it and how they map onto what the controller
// operations read and write. Ranges and encodings come from the pages' rules, so a
// value the pages cannot set cannot be set here either.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zentractl {

enum class Scope { Library, Controller };

// Declaration order is the order of reading, writing and printing: the Settings page's
// order for its settings, then the compensation page's, then the linearization table.
enum class Setting {
  SoundType,
  SoundDuration,
  SoundFrequency,
  SoundDown,
  SoundUp,
  DoubleClickSpeed,
  DoubleClickArea,
  HidAuto,
  TouchMode,
  RightClick,
  RightClickTime,
  EdgeUp,
  EdgeBottom,
  EdgeRight,
  EdgeLeft,
  Sensitivity,
  HidMode,
  Display,
  Linearization,
};

// A value as the operations see it: one number (a report mode, a signed edge word, a
// 0-based display number ...), or the 50 words of the linearization table.
using Value = std::vector<int>;

struct SettingInfo {
  Setting id;
  const char* name;
  Scope scope;
  const char* meaning;  // one line for `--help` and the exported profile's comments
};

const std::vector<SettingInfo>& AllSettings();
const SettingInfo& Info(Setting setting);
const SettingInfo* FindSetting(const std::string& name);

// Number of words of the linearization table (parameter words 0..49).
constexpr int kLinearizationWords = 50;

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
