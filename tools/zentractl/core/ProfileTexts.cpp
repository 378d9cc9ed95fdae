/*
 * Turns setting values into profile text and back, guided by the catalogue row of each setting:
 * its kind, choices, limits and offset. ParseValue and FormatValue switch on the same kind and
 * apply the offset in opposite directions, while AllowedValues words the limits for error
 * messages. The row lookups pass straight through to the catalogue, and no state is kept here.
 */
#include "tools/zentractl/core/ProfileTexts.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace zentractl {

namespace {

using setting::Kind;

std::string Lower(std::string text) {
  // The cast keeps bytes above 0x7F, as in UTF-8 text, from reaching tolower as negative numbers,
  // which is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == ',') {
      // Empty words are dropped, so "1, 2" gives two words although both a comma and a blank stand
      // between them.
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

std::optional<long> ParseNumber(const std::string& text, bool allowHex) {
  if (text.empty()) return std::nullopt;
  const bool hex = allowHex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* start = text.c_str() + (hex ? 2 : 0);
  // strtol would skip leading blanks; checking the first character refuses them, so " 5" is not a
  // number.
  if (!hex && !(std::isdigit(static_cast<unsigned char>(*start)) || *start == '-' || *start == '+'))
    return std::nullopt;
  if (hex && !std::isxdigit(static_cast<unsigned char>(*start))) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(start, &end, hex ? 16 : 10);
  // The whole text must be used up: "12ms" stops at the m, and without allowHex "0x10" stops at
  // the x.
  if (errno != 0 || *end != '\0' || end == start) return std::nullopt;
  return value;
}

const std::vector<SettingInfo>& AllSettings() { return setting::Rows(); }

const SettingInfo& Info(Setting setting) { return setting::RowOf(setting); }

const SettingInfo* FindSetting(const std::string& name) { return setting::FindRow(name); }

std::string AllowedValues(Setting setting) {
  const SettingInfo& e = Info(setting);
  switch (e.kind) {
    case Kind::Choices: {
      std::string text;
      for (const auto& c : e.choices) text += std::string(text.empty() ? "" : " | ") + c.text;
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
  const SettingInfo& e = Info(setting);
  switch (e.kind) {
    case Kind::Choices:
      if (value.size() != 1) return std::nullopt;
      for (const auto& c : e.choices)
        if (c.value == value[0]) return c.text;
      return std::nullopt;
    case Kind::Range: {
      if (value.size() != 1) return std::nullopt;
      // The limits are in profile numbers, so the offset goes on before the check: with an offset
      // of 1, value 0 is shown as 1.
      const int shown = value[0] + e.shownOffset;
      if (shown < e.min || shown > e.max) return std::nullopt;
      return std::to_string(shown);
    }
    case Kind::Words: {
      if (value.size() != static_cast<size_t>(kLinearizationWords)) return std::nullopt;
      std::string text;
      for (size_t i = 0; i < value.size(); ++i) {
        // One word out of range refuses the whole table, so no partial text is returned.
        if (value[i] < e.min || value[i] > e.max) return std::nullopt;
        text += (i ? " " : "") + std::to_string(value[i]);
      }
      return text;
    }
  }
  return std::nullopt;
}

std::optional<Value> ParseValue(Setting setting, const std::string& text, std::string* error) {
  const SettingInfo& e = Info(setting);
  const std::string allowed = AllowedValues(setting);
  auto fail = [&](const std::string& why) -> std::optional<Value> {
    if (error) *error = why;
    return std::nullopt;
  };
  switch (e.kind) {
    case Kind::Choices: {
      // Only the input is lowered, so a row's choices must be in lower case to match; the error
      // still quotes the text as given.
      const std::string wanted = Lower(text);
      for (const auto& c : e.choices)
        if (wanted == c.text) return Value{c.value};
      return fail("'" + text + "' is not one of " + allowed);
    }
    case Kind::Range: {
      const auto number = ParseNumber(text, false);
      if (!number) return fail("'" + text + "' is not a whole number");
      if (*number < e.min || *number > e.max) return fail(text + " is outside " + allowed);
      // Takes off the offset that FormatValue adds. The range check comes first, so the cast works
      // on a number already within the limits.
      return Value{static_cast<int>(*number) - e.shownOffset};
    }
    case Kind::Words: {
      const auto words = SplitWords(text);
      if (words.size() != static_cast<size_t>(kLinearizationWords))
        return fail(std::to_string(words.size()) + " words where the table has " + std::to_string(kLinearizationWords));
      Value value;
      for (size_t i = 0; i < words.size(); ++i) {
        // Hexadecimal is accepted for table words but not for a Range; the word number in the
        // error counts from 0.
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
