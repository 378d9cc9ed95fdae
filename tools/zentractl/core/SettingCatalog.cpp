/*
 * Keeps the table of known settings and converts their values to profile text and back. EncodingOf
 * gives the kind, choices, limits and offset of a setting, mostly from the rules of the settings
 * and compensation pages; AllowedValues, FormatValue and ParseValue each fetch it and switch on
 * its kind. Names, scopes and meanings sit apart in kSettings, which is constant and indexed by
 * the Setting enum, so the two must keep the same order.
 */
#include "SettingCatalog.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "CompensationRules.h"
#include "rules/MonitorLayout.h"
#include "SettingsRules.h"

namespace zentractl {

namespace {

// How a setting's value is written in a profile.
enum class Kind { Choices, Range, Words };

struct Choice {
  std::string text;
  int value;
};

// Which members count depends on kind: choices stays empty for Range and Words, and min and max
// stay 0 for Choices. EncodingOf builds a new one on each call, so callers hold their own copy.
struct Encoding {
  Kind kind;
  std::vector<Choice> choices;  // Choices
  int min = 0, max = 0;         // Range: the profile's numbers; Words: each word
  int offset = 0;               // profile number = value + offset (display: 1-based)
};

const std::vector<Choice> kOnOff = {{"off", 0}, {"on", 1}};

// The rules give slider positions; subtracting the zero position turns them into signed numbers
// around 0. A slider of 0..20 with its zero at 10 would give -10..10.
constexpr int kEdgeMin = compensation::kEdgeMinPosition - compensation::kEdgeZeroPosition;
constexpr int kEdgeMax = compensation::kEdgeMaxPosition - compensation::kEdgeZeroPosition;

Encoding RangeOf(settings::SliderRange r) { return Encoding{Kind::Range, {}, r.min, r.max, 0}; }

// The sensitivity combo's items, as the levels they write.
std::vector<Choice> SensitivityChoices() {
  std::vector<Choice> items;
  for (int item = 0; item < compensation::kSenseLevelItems; ++item) {
    const int level = compensation::ItemToSenseLevel(item);
    // Text and value are both the level, not the item's index. As a choice it is compared as text,
    // so "0600" does not match "600".
    items.push_back({std::to_string(level), level});
  }
  return items;
}

// A new setting needs a case here as well as an enum entry and a row in kSettings. Without a case
// it reaches the last return, a range of 0..0 that accepts nothing but 0.
Encoding EncodingOf(Setting setting) {
  switch (setting) {
    case Setting::SoundType:
      return {Kind::Choices, {{"buzzer", settings::SoundTypeBuzzer}, {"media", settings::SoundTypeMedia}}};
    case Setting::SoundDuration:
      return RangeOf(settings::DurationRange);
    case Setting::SoundFrequency:
      return RangeOf(settings::FrequencyRange);
    case Setting::SoundDown:
    case Setting::SoundUp:
    case Setting::HidAuto:
    case Setting::RightClick:
      return {Kind::Choices, kOnOff};
    case Setting::DoubleClickSpeed:
      return RangeOf(settings::DoubleClickSpeedRange);
    case Setting::DoubleClickArea:
      return RangeOf(settings::DoubleClickAreaRange);
    case Setting::TouchMode:
      return {Kind::Choices, {{"drawing", settings::ReportModeDrawing}, {"button", settings::ReportModeButton}}};
    case Setting::RightClickTime:
      return RangeOf(settings::RightClickTimeRange);
    case Setting::EdgeUp:
    case Setting::EdgeBottom:
    case Setting::EdgeRight:
    case Setting::EdgeLeft:
      return {Kind::Range, {}, kEdgeMin, kEdgeMax, 0};
    case Setting::Sensitivity:
      return {Kind::Choices, SensitivityChoices()};
    case Setting::HidMode:
      return {Kind::Choices, {{"mouse", compensation::kHidModeMouse}, {"digitizer", compensation::kHidModeDigitizer}}};
    case Setting::Display:
      // Profiles count displays from 1 and the operations from 0, hence the offset of 1: "display
      // = 2" is stored as 1, and a stored 0 is written as "1". The limits apply to the profile's
      // number.
      return {Kind::Range, {}, 1, monitor::kMaxEntries, 1};
    case Setting::Linearization:
      // Each word is an unsigned 16-bit number, 0 to 65535; the count of words is checked
      // separately against kLinearizationWords.
      return {Kind::Words, {}, 0, 0xFFFF, 0};
  }
  return {Kind::Range, {}, 0, 0, 0};
}

// The rows must stand in the order of the Setting enum, because Info uses the enum value as the
// index. A row out of place would give a setting another one's name, scope and meaning.
const std::vector<SettingInfo> kSettings = {
    {Setting::SoundType, "sound-type", Scope::Library, "touch sound: the buzzer or the media sound files"},
    {Setting::SoundDuration, "sound-duration", Scope::Library, "buzzer duration in ms"},
    {Setting::SoundFrequency, "sound-frequency", Scope::Library, "buzzer frequency in Hz"},
    {Setting::SoundDown, "sound-down", Scope::Library, "sound when a touch begins"},
    {Setting::SoundUp, "sound-up", Scope::Library, "sound when a touch ends (not together with sound-down)"},
    {Setting::DoubleClickSpeed, "double-click-speed", Scope::Library, "double-click speed (slow..fast)"},
    {Setting::DoubleClickArea, "double-click-area", Scope::Library, "double-click area (small..large)"},
    {Setting::HidAuto, "hid-auto", Scope::Library, "the library chooses the HID mode of HID controllers"},
    {Setting::TouchMode, "touch-mode", Scope::Controller, "touch mode"},
    {Setting::RightClick, "right-click", Scope::Controller, "automatic right click"},
    {Setting::RightClickTime, "right-click-time", Scope::Controller, "time a touch is held for a right click"},
    {Setting::EdgeUp, "edge-up", Scope::Controller, "edge compensation of the upper edge in percent"},
    {Setting::EdgeBottom, "edge-bottom", Scope::Controller, "edge compensation of the bottom edge in percent"},
    {Setting::EdgeRight, "edge-right", Scope::Controller, "edge compensation of the right edge in percent"},
    {Setting::EdgeLeft, "edge-left", Scope::Controller, "edge compensation of the left edge in percent"},
    {Setting::Sensitivity, "sensitivity", Scope::Controller, "sensitivity (100 lowest, 600 normal, 1000 highest)"},
    {Setting::HidMode, "hid-mode", Scope::Controller, "HID report mode while hid-auto is off"},
    {Setting::Display, "display", Scope::Controller, "display number, as the General page lists it"},
    {Setting::Linearization, "linearization", Scope::Controller,
     "the 50 words of the linearization table (X0 Y0 X1 Y1 .. X24 Y24)"},
};

std::string Lower(std::string text) {
  // tolower is undefined for negative arguments other than EOF, so each char is made unsigned
  // first; profile text is UTF-8 and may hold such bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // A run of blanks, tabs and commas separates like a single one, since empty words are not
    // kept: "1,,2" gives "1" and "2".
    if (c == ' ' || c == '\t' || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no separator after it, so it is added here.
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

std::optional<long> ParseNumber(const std::string& text, bool allowHex) {
  if (text.empty()) return std::nullopt;
  // The size check asks for at least one character after the prefix; a bare "0x" is tried as
  // decimal and then refused at the x.
  const bool hex = allowHex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* start = text.c_str() + (hex ? 2 : 0);
  if (!hex && !(std::isdigit(static_cast<unsigned char>(*start)) || *start == '-' || *start == '+'))
    return std::nullopt;
  // After the prefix a digit must follow directly. strtol alone would also take a sign there, as
  // in "0x-5".
  if (hex && !std::isxdigit(static_cast<unsigned char>(*start))) return std::nullopt;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise look like a failure here.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(start, &end, hex ? 16 : 10);
  // Refuses a number too large for long, text left over after the digits ("12ms"), and a lone
  // sign, where strtol reads nothing and leaves end at start.
  if (errno != 0 || *end != '\0' || end == start) return std::nullopt;
  return value;
}

const std::vector<SettingInfo>& AllSettings() { return kSettings; }

// at() throws std::out_of_range for a value beyond the table instead of reading past its end.
const SettingInfo& Info(Setting setting) { return kSettings.at(static_cast<size_t>(setting)); }

// The match is exact, case included, and nullptr means no such setting. The pointer leads into
// kSettings, so the caller must not free it.
const SettingInfo* FindSetting(const std::string& name) {
  for (const auto& s : kSettings)
    if (name == s.name) return &s;
  return nullptr;
}

std::string AllowedValues(Setting setting) {
  const Encoding e = EncodingOf(setting);
  switch (e.kind) {
    case Kind::Choices: {
      std::string text;
      // Choices come in the order EncodingOf lists them, for example "off | on".
      for (const auto& c : e.choices) text += (text.empty() ? "" : " | ") + c.text;
      return text;
    }
    case Kind::Range:
      return std::to_string(e.min) + ".." + std::to_string(e.max);
    case Kind::Words:
      return std::to_string(kLinearizationWords) + " words " + std::to_string(e.min) + ".." + std::to_string(e.max);
  }
  return {};
}

std::optional<std::string> FormatValue(Setting setting, const Value& value) {
  const Encoding e = EncodingOf(setting);
  switch (e.kind) {
    case Kind::Choices:
      if (value.size() != 1) return std::nullopt;
      // A value without a choice gives nothing rather than a bare number, which ParseValue could
      // not read back.
      for (const auto& c : e.choices)
        if (c.value == value[0]) return c.text;
      return std::nullopt;
    case Kind::Range: {
      if (value.size() != 1) return std::nullopt;
      // Shifted first and then checked, since the limits are profile numbers: for the display,
      // value -1 becomes 0 and is refused as below 1.
      const int shown = value[0] + e.offset;
      if (shown < e.min || shown > e.max) return std::nullopt;
      return std::to_string(shown);
    }
    case Kind::Words: {
      if (value.size() != static_cast<size_t>(kLinearizationWords)) return std::nullopt;
      std::string text;
      for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] < e.min || value[i] > e.max) return std::nullopt;
        // Words are written in decimal with single blanks, so a table given as "0x10, 0x20 ..."
        // comes back as "16 32 ...".
        text += (i ? " " : "") + std::to_string(value[i]);
      }
      return text;
    }
  }
  return std::nullopt;
}

std::optional<Value> ParseValue(Setting setting, const std::string& text, std::string* error) {
  const Encoding e = EncodingOf(setting);
  const std::string allowed = AllowedValues(setting);
  // Lets each refusal below set the message and return nothing in one step. A caller that passes a
  // null error just gets no message; on success error is left as it was.
  auto fail = [&](const std::string& why) -> std::optional<Value> {
    if (error) *error = why;
    return std::nullopt;
  };
  switch (e.kind) {
    case Kind::Choices: {
      // The choice texts are all in lower case, so lowering the input makes "Buzzer" match
      // "buzzer".
      const std::string wanted = Lower(text);
      for (const auto& c : e.choices)
        if (wanted == c.text) return Value{c.value};
      return fail("'" + text + "' is not one of " + allowed);
    }
    case Kind::Range: {
      const auto number = ParseNumber(text, false);
      if (!number) return fail("'" + text + "' is not a whole number");
      if (*number < e.min || *number > e.max) return fail(text + " is outside " + allowed);
      // The reverse of the shift in FormatValue. The number is within int limits by now, so the
      // cast from long loses nothing.
      return Value{static_cast<int>(*number) - e.offset};
    }
    case Kind::Words: {
      const auto words = SplitWords(text);
      // The count is checked before any word is read, so a table that is too short or too long is
      // reported as such and not by its first bad word.
      if (words.size() != static_cast<size_t>(kLinearizationWords))
        return fail(std::to_string(words.size()) + " words where the table has " + std::to_string(kLinearizationWords));
      Value value;
      for (size_t i = 0; i < words.size(); ++i) {
        const auto number = ParseNumber(words[i], true);
        if (!number || *number < e.min || *number > e.max)
          return fail("word " + std::to_string(i) + " '" + words[i] + "' is not a number " + std::to_string(e.min) +
                      ".." + std::to_string(e.max));
        value.push_back(static_cast<int>(*number));
      }
      return value;
    }
  }
  return fail("unknown setting");
}

}  // namespace zentractl
