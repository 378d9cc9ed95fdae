// Settings profiles: a small versioned INI-style text (UTF-8) that a person can read
// and edit, checked as a whole before anything is written.
//
//   ; comments start with ; or # (also after a value, following a blank)
//   zentrova-profile 1
//   controllers = 2             optional: how many controllers this machine has
//
//   [library]                   settings the touch library keeps for every controller
//   sound-type = buzzer
//
//   [controller *]              every controller
//   [controller name=SERPANEL-1]  the controller of that name (exact, case matters)
//   [controller port=COM5]      the controller on that port (case does not matter)
//   touch-mode = drawing
//
// For one controller the sections that match it add up; a setting given in more than
// one of them is taken from the most specific: port before name before *.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ProfileTexts.h"

namespace zentractl {

constexpr int kProfileVersion = 1;
constexpr const char* kProfileHeader = "zentrova-profile";
// A profile is a few kilobytes; anything far larger is not one.
constexpr size_t kMaxProfileBytes = 256 * 1024;

struct Assignment {
  Setting setting;
  Value value;
  int line;
};

enum class SelectorKind { All, Name, Port };

struct ControllerSection {
  SelectorKind kind;
  std::string text;  // the name or the port; empty for *
  int line;
  std::vector<Assignment> values;
};

struct Profile {
  int expectedControllers = 0;  // the `controllers = N` line; 0 when the profile does not say
  int expectedLine = 0;
  std::vector<Assignment> library;
  std::vector<ControllerSection> controllers;
};

// The line before the first section that says how many controllers the machine has,
// and how many a profile or `--expect` may name.
constexpr const char* kExpectedControllersKey = "controllers";
constexpr int kMaxExpectedControllers = 99;

struct ProfileError {
  int line;  // 1-based; 0 when the file as a whole is at fault
  std::string message;
};

// The profile, or every fault found in it in line order (reading goes on after a bad
// line; it stops only where the rest could not mean anything: no header, too large).
std::variant<Profile, std::vector<ProfileError>> ParseProfile(const std::string& bytes);

// Where `bytes` stops being UTF-8: nothing when it is valid, else the reason ("an
// overlong form", "a surrogate", ...). Valid means what RFC 3629 allows: no surrogates,
// no overlong forms, nothing above U+10FFFF.
std::optional<std::string> Utf8Fault(const std::string& bytes);

// The settings a profile wants of one controller (merged as described above), or
// nothing when no section matches it.
using Values = std::map<Setting, Value>;
bool DesiredFor(const Profile& profile, const std::string& name, const std::string& port, Values* wanted);

Values LibraryValues(const Profile& profile);

bool SamePort(const std::string& a, const std::string& b);

// Whether a section is for the controller of that name and port.
bool SectionMatches(const ControllerSection& section, const std::string& name, const std::string& port);
// "[controller *]", "[controller name=NAME]", "[controller port=PORT]".
std::string SectionHeader(SelectorKind kind, const std::string& text);

// The profile text for settings read from the library and from controllers. A value
// no profile can hold is written as a comment naming what the controller holds.
struct ExportSection {
  SelectorKind kind;
  std::string text;
  std::string comment;  // e.g. the controller's name, port and firmware; may hold several lines
  Values values;
};
// `expectedControllers` > 0 writes the `controllers = N` line.
std::string FormatProfile(const Values& library, const std::vector<ExportSection>& controllers,
                          int expectedControllers = 0);

}  // namespace zentractl
