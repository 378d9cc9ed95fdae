/*
 * Reads a profile's text into settings by section, works out which values apply to a given
 * controller, and writes such a text back. ParseProfile feeds single lines to a Parser, which
 * remembers the current section, and collects the errors so that a user sees many in one run; a
 * Profile is returned only when there are none. DesiredFor then overlays the matching sections
 * from general to specific. FormatProfile emits the same syntax, so header, comment and section
 * rules must change on both sides together.
 */
#include "Profile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace zentractl {

namespace {

std::string Trim(const std::string& text) {
  // The end also loses carriage returns, so files with CRLF line ends parse like others. A text of
  // blanks only becomes empty.
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
  return text.substr(b, e - b);
}

// Cuts a trailing comment: ';' or '#' that follows a blank.
std::string WithoutComment(const std::string& line) {
  // The mark needs a blank before it, so "name=A;B" stays whole while "name=A ;B" is cut after the
  // A. Lines that begin with a mark were dropped before this is called.
  for (size_t i = 1; i < line.size(); ++i)
    if ((line[i] == ';' || line[i] == '#') && (line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// Knows only name and port; SectionHeader deals with All before it calls this.
const char* SelectorKeyword(SelectorKind kind) { return kind == SelectorKind::Name ? "name" : "port"; }

struct Parser {
  Profile profile;
  // Where settings go: -2 before any section, -1 the library, -3 a section that was
  // refused (its lines are still checked, their scope is not), else a controller section.
  int current = -2;
  std::vector<Assignment> refused;
  // Must not be called with current at -2, which would become a huge index; Assign returns before
  // that. The reference holds only until another controller section is added.
  std::vector<Assignment>& Current() {
    if (current == -3) return refused;
    return current == -1 ? profile.library : profile.controllers[static_cast<size_t>(current)].values;
  }
  Scope currentScope = Scope::Library;
  bool haveLibrary = false;
  bool haveHeader = false;
  std::map<std::string, int> sectionLines;  // section header -> its line

  std::optional<ProfileError> Section(const std::string& body, int line) {
    // Each header starts out as refused, and current moves to a real section only when every check
    // below has passed. Lines under a bad header are thus still checked and never land in the
    // section before it. Clearing the list keeps duplicates counted per section.
    refused.clear();
    current = -3;
    std::string inner = Trim(body);
    if (inner == "library") {
      if (haveLibrary)
        return ProfileError{
            line, "[library] is given twice (first on line " + std::to_string(sectionLines["[library]"]) + ")"};
      haveLibrary = true;
      sectionLines["[library]"] = line;
      current = -1;
      currentScope = Scope::Library;
      return std::nullopt;
    }
    // "controller" has 10 characters and a blank must follow. The size is tested before inner[10]
    // is read, and "[controllers]" is refused.
    if (inner.rfind("controller", 0) != 0 || inner.size() < 11 || (inner[10] != ' ' && inner[10] != '\t'))
      return ProfileError{line, "unknown section [" + inner +
                                    "] (allowed: [library], [controller *], "
                                    "[controller name=NAME], [controller port=PORT])"};
    const std::string selector = Trim(inner.substr(10));
    ControllerSection section{SelectorKind::All, "", line, {}};
    if (selector != "*") {
      const size_t eq = selector.find('=');
      // A selector without '=' keeps its key and gets an empty value, so "[controller name]" is
      // told that it names nothing, not that the key is unknown.
      const std::string key = eq == std::string::npos ? selector : Trim(selector.substr(0, eq));
      const std::string value = eq == std::string::npos ? "" : Trim(selector.substr(eq + 1));
      if (key == "name")
        section.kind = SelectorKind::Name;
      else if (key == "port")
        section.kind = SelectorKind::Port;
      else
        return ProfileError{line, "unknown controller selector '" + selector + "' (allowed: *, name=NAME, port=PORT)"};
      if (value.empty()) return ProfileError{line, "the selector '" + selector + "' names nothing"};
      section.text = value;
    }
    std::string header = SectionHeader(section.kind, section.text);
    // Ports are compared without regard to case, so the key for duplicates is upper-cased:
    // port=com5 and port=COM5 count as the same section. The section itself keeps the spelling of
    // the file.
    if (section.kind == SelectorKind::Port) {
      std::string upper = section.text;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      header = SectionHeader(section.kind, upper);
    }
    if (sectionLines.count(header))
      return ProfileError{line,
                          header + " is given twice (first on line " + std::to_string(sectionLines[header]) + ")"};
    sectionLines[header] = line;
    profile.controllers.push_back(section);
    // An index and not a pointer, because the vector may move its elements when the next section
    // is added.
    current = static_cast<int>(profile.controllers.size()) - 1;
    currentScope = Scope::Controller;
    return std::nullopt;
  }

  std::optional<ProfileError> Assign(const std::string& text, int line) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return ProfileError{line, "not a 'name = value' line: " + text};
    const std::string name = Trim(text.substr(0, eq));
    const std::string valueText = Trim(text.substr(eq + 1));
    // Before the first section only the expected number of controllers may stand; settings there
    // belong to nobody.
    if (current == -2) {
      if (name == kExpectedControllersKey) return Expected(valueText, line);
      return ProfileError{line, "'" + name + "' stands before the first section"};
    }
    const SettingInfo* info = FindSetting(name);
    if (!info) return ProfileError{line, "unknown setting '" + name + "'"};
    // Under a refused header the scope is unknown, so this test is left out and one bad header
    // does not produce an error for every line below it.
    if (current != -3 && info->scope != currentScope)
      return ProfileError{
          line, "'" + name + "' is a " +
                    (info->scope == Scope::Library ? "library setting: it belongs in [library]"
                                                   : "controller setting: it belongs in a [controller ...] section")};
    // Only the same section is searched. The same setting in two controller sections is allowed,
    // since DesiredFor lets the more specific one win.
    for (const auto& a : Current())
      if (a.setting == info->id)
        return ProfileError{
            line, "'" + name + "' is given twice in this section (first on line " + std::to_string(a.line) + ")"};
    if (valueText.empty())
      return ProfileError{line, "'" + name + "' has no value (allowed: " + AllowedValues(info->id) + ")"};
    std::string why;
    auto value = ParseValue(info->id, valueText, &why);
    if (!value) return ProfileError{line, name + ": " + why};
    Current().push_back({info->id, *value, line});
    return std::nullopt;
  }

  // `controllers = N`: how many controllers the machine has.
  std::optional<ProfileError> Expected(const std::string& valueText, int line) {
    // Lines count from 1, so an expectedLine of 0 means that none was given yet.
    if (profile.expectedLine)
      return ProfileError{line, std::string("'") + kExpectedControllersKey + "' is given twice (first on line " +
                                    std::to_string(profile.expectedLine) + ")"};
    const auto n = ParseNumber(valueText, false);
    if (!n || *n < 1 || *n > kMaxExpectedControllers)
      return ProfileError{line, std::string(kExpectedControllersKey) + ": '" + valueText + "' is not a number 1.." +
                                    std::to_string(kMaxExpectedControllers)};
    profile.expectedControllers = static_cast<int>(*n);
    profile.expectedLine = line;
    return std::nullopt;
  }

  std::optional<ProfileError> Line(const std::string& raw, int line) {
    const std::string trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') return std::nullopt;
    const std::string text = Trim(WithoutComment(trimmed));
    if (!haveHeader) {
      // The first line with content must be exactly two words, the header word and the version. A
      // third word makes it no profile at all, while a different version gets its own message.
      // Both leave haveHeader false, which ends the parse.
      std::istringstream in(text);
      std::string word, version, rest;
      in >> word >> version >> rest;
      if (word != kProfileHeader || !rest.empty())
        return ProfileError{line, std::string("a profile starts with the line '") + kProfileHeader + " " +
                                      std::to_string(kProfileVersion) + "'"};
      if (version != std::to_string(kProfileVersion))
        return ProfileError{line, "profile version '" + version + "' is not one this zentractl reads (" +
                                      std::to_string(kProfileVersion) + ")"};
      haveHeader = true;
      return std::nullopt;
    }
    if (text[0] == '[') {
      if (text.back() != ']') return ProfileError{line, "a section header ends with ']': " + text};
      // The brackets are cut off here; Section trims what is left, so "[ library ]" is accepted.
      return Section(text.substr(1, text.size() - 2), line);
    }
    return Assign(text, line);
  }

  // Rules across lines, checked once everything is read.
  void Whole(std::vector<ProfileError>* errors) {
    const Assignment* down = nullptr;
    const Assignment* up = nullptr;
    const Assignment* hidAuto = nullptr;
    for (const auto& a : profile.library) {
      if (a.setting == Setting::SoundDown) down = &a;
      if (a.setting == Setting::SoundUp) up = &a;
      if (a.setting == Setting::HidAuto) hidAuto = &a;
    }
    // Each may appear in the file as long as one of them is off. The error is given the line of
    // sound-up.
    if (down && up && down->value[0] != 0 && up->value[0] != 0)
      errors->push_back({up->line, "sound-up and sound-down are exclusive: only one of them can be on"});
    // Every hid-mode line gets its own error, even one that switches the mode off, because the
    // assignment as such is without effect.
    if (hidAuto && hidAuto->value[0] != 0)
      for (const auto& s : profile.controllers)
        for (const auto& a : s.values)
          if (a.setting == Setting::HidMode)
            errors->push_back(
                {a.line, "hid-mode has no effect while hid-auto is on (line " + std::to_string(hidAuto->line) + ")"});
  }
};

}  // namespace

std::string SectionHeader(SelectorKind kind, const std::string& text) {
  if (kind == SelectorKind::All) return "[controller *]";
  return std::string("[controller ") + SelectorKeyword(kind) + "=" + text + "]";
}

// The counterpart of SelectorMatches for profile sections: exact names, ports without regard to
// case.
bool SectionMatches(const ControllerSection& s, const std::string& name, const std::string& port) {
  switch (s.kind) {
    case SelectorKind::All:
      return true;
    case SelectorKind::Name:
      return s.text == name;
    case SelectorKind::Port:
      return SamePort(s.text, port);
  }
  return false;
}

bool SamePort(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The cast matters: std::toupper is undefined for a negative char, which bytes above 0x7F can
  // be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Returns the first fault in words, or nothing when the text is valid. A zero byte passes as
// ASCII, so a caller that minds it must look for it separately.
std::optional<std::string> Utf8Fault(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The leading bits give the number of bytes that follow: 110 one, 1110 two, 11110 three. A
    // continuation byte on its own, or one from F8 up, starts nothing.
    const int more = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (more < 0) return std::string("a byte that cannot start a character");
    // The bytes left include the lead byte, so there must be more than `more` of them; this keeps
    // the loop below inside the string.
    if (s.size() - i <= static_cast<size_t>(more)) return std::string("a character cut short");
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three more
    // bytes. For C3 A9 this gives 3, and then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = c & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::string("a character cut short");
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by `more`. C0 80 decodes to 0, which is
    // below 0x80 and so overlong.
    static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more]) return std::string("an overlong form");
    if (code >= 0xD800 && code <= 0xDFFF) return std::string("a surrogate");
    if (code > 0x10FFFF) return std::string("a code point above U+10FFFF");
    i += static_cast<size_t>(more) + 1;
  }
  return std::nullopt;
}

std::variant<Profile, std::vector<ProfileError>> ParseProfile(const std::string& bytes) {
  using Errors = std::vector<ProfileError>;
  if (bytes.size() > kMaxProfileBytes)
    return Errors{{0, "larger than " + std::to_string(kMaxProfileBytes / 1024) + " KiB: not a profile"}};
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  Parser parser;
  Errors errors;
  int line = 0;
  size_t pos = 0;
  // With <= an empty file still gives one line, and a final line feed is followed by one empty
  // line, which the parser ignores.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    // Tested first because Utf8Fault lets a zero byte through. A line that is no text is reported
    // and skipped, and the lines after it are still parsed.
    if (raw.find('\0') != std::string::npos) {
      errors.push_back({line, "not UTF-8 text: a zero byte"});
      continue;
    }
    if (auto fault = Utf8Fault(raw)) {
      errors.push_back({line, "not UTF-8 text: " + *fault});
      continue;
    }
    const bool hadHeader = parser.haveHeader;
    if (auto error = parser.Line(raw, line)) {
      errors.push_back(*error);
      // Without its first line the file is no profile: the rest would only be noise.
      if (!hadHeader && !parser.haveHeader) return errors;
    }
  }
  // Reached without errors by a file that is empty or holds only comments, where no line could
  // complain about the header.
  if (!parser.haveHeader && errors.empty())
    errors.push_back({0, std::string("no '") + kProfileHeader + "' line: not a profile"});
  parser.Whole(&errors);
  // The errors from Whole were added last and have to move to their lines. The stable sort keeps
  // the order of errors on the same line.
  std::stable_sort(errors.begin(), errors.end(),
                   [](const ProfileError& a, const ProfileError& b) { return a.line < b.line; });
  if (!errors.empty()) return errors;
  return parser.profile;
}

bool DesiredFor(const Profile& profile, const std::string& name, const std::string& port, Values* wanted) {
  bool matched = false;
  // Later kinds overwrite earlier ones, setting by setting: with edge-up = 1 under [controller *]
  // and 0 under its port, a controller gets 0 and keeps the other values of the general section.
  // The order in the file does not matter between kinds.
  for (SelectorKind kind : {SelectorKind::All, SelectorKind::Name, SelectorKind::Port}) {
    for (const auto& s : profile.controllers) {
      if (s.kind != kind || !SectionMatches(s, name, port)) continue;
      // Set even for a section without settings. Values already in *wanted stay unless a section
      // overrides them.
      matched = true;
      for (const auto& a : s.values) (*wanted)[a.setting] = a.value;
    }
  }
  return matched;
}

Values LibraryValues(const Profile& profile) {
  Values values;
  for (const auto& a : profile.library) values[a.setting] = a.value;
  return values;
}

namespace {

void FormatValues(std::ostringstream& out, const Values& values) {
  for (const auto& [setting, value] : values) {
    const SettingInfo& info = Info(setting);
    // A value the profile syntax cannot express is written as a comment, so the file can still be
    // read back and shows what was found.
    if (auto text = FormatValue(setting, value)) {
      out << info.name << " = " << *text << "\n";
    } else {
      out << "; " << info.name << ": the controller holds";
      for (int v : value) out << " " << v;
      out << ", which no profile can set (" << AllowedValues(setting) << ")\n";
    }
  }
}

}  // namespace

std::string FormatProfile(const Values& library, const std::vector<ExportSection>& controllers,
                          int expectedControllers) {
  std::ostringstream out;
  out << "; Zentrova settings profile, written by zentractl export.\n"
         "; Apply it with: zentractl apply FILE [CONTROLLER|--all]; check it with: zentractl check FILE\n"
      << kProfileHeader << " " << kProfileVersion << "\n";
  // Written before any section because Assign accepts the key only there. The note behind it is
  // cut on reading, as blanks precede its ';'. Zero or less means no count and writes no line.
  if (expectedControllers > 0)
    out << kExpectedControllersKey << " = " << expectedControllers
        << "  ; the controllers this machine has: fewer or more is an error (exit 2)\n";
  if (!library.empty()) {
    out << "\n[library]\n";
    FormatValues(out, library);
  }
  for (const auto& section : controllers) {
    out << "\n";
    // The comment may have several lines; each needs its own ';' or the parser would take it for a
    // setting.
    std::istringstream comment(section.comment);
    for (std::string line; std::getline(comment, line);) out << "; " << line << "\n";
    // The selector is written by the function that also builds the parser's keys for duplicates,
    // so the syntax stays the same both ways.
    out << SectionHeader(section.kind, section.text) << "\n";
    FormatValues(out, section.values);
  }
  return out.str();
}

}  // namespace zentractl
