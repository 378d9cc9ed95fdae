#include "Commands.h"

#include <cstdio>
#include <optional>
#include <sstream>

#include "ControllerAccess.h"
#include "tools/zentractl/core/Diff.h"
#include "tools/zentractl/core/ExitCodes.h"
#include "sensilink.h"

namespace zentractl {

namespace {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string JsonValue(Setting setting, const Value& value) {
  if (setting != Setting::Linearization)
    if (auto text = FormatValue(setting, value)) {
      const bool number = text->find_first_not_of("-0123456789") == std::string::npos;
      return number ? *text : JsonString(*text);
    }
  std::string raw;
  for (int v : value) raw += (raw.empty() ? "" : ",") + std::to_string(v);
  return value.size() == 1 && setting != Setting::Linearization ? raw : "[" + raw + "]";
}

std::string JsonValues(const Values& values) {
  std::string out = "{";
  for (const auto& [setting, value] : values)
    out += std::string(out.size() > 1 ? ", " : "") + JsonString(Info(setting).name) + ": " + JsonValue(setting, value);
  return out + "}";
}

std::string Label(const ControllerInfo& c) {
  return "controller " + std::to_string(c.index) + " " + (c.name.empty() ? "(no name)" : c.name) + " (" + c.port + ")";
}

std::vector<ControllerInfo> Selected(const std::vector<ControllerInfo>& all, const ControllerSelector& selector) {
  std::vector<ControllerInfo> chosen;
  for (const auto& c : all)
    if (SelectorMatches(selector, c.index, c.name, c.port)) chosen.push_back(c);
  return chosen;
}

bool Explicit(const ControllerSelector& s) {
  return s.kind == ControllerSelector::Index || s.kind == ControllerSelector::Name ||
         s.kind == ControllerSelector::Port;
}

// The controllers a command acts on; false (exit 2) when an explicit CONTROLLER is not there.
bool Targets(const ControllerSelector& selector, std::vector<ControllerInfo>* targets, Io& io, bool details = false) {
  *targets = Selected(ListControllers(details), selector);
  if (Explicit(selector) && targets->empty()) {
    io.err += "zentractl: no " + DescribeSelector(selector) + "\n";
    return false;
  }
  if (Explicit(selector) && targets->size() > 1) {
    io.err += "zentractl: more than one " + DescribeSelector(selector) + "; use its index\n";
    return false;
  }
  return true;
}

void PrintValues(const Values& values, const std::string& indent, Io& io) {
  for (const auto& [setting, value] : values)
    io.out += indent + Info(setting).name + " = " + ShowValue(setting, value) + "\n";
}

// The controller whose service bracket the library's double-click settings are read and
// written in, as the pages do; -1 when there is none (the library is asked directly).
int LibraryControllerIndex(const std::vector<ControllerInfo>& targets) {
  if (!targets.empty()) return targets.front().index;
  return GetTouchPanels() > 0 ? 0 : -1;
}

int List(const CommandLine& cl, Io& io) {
  const auto all = ListControllers();
  if (cl.json) {
    io.out += "[";
    for (size_t i = 0; i < all.size(); ++i) {
      const auto& c = all[i];
      io.out += std::string(i ? ",\n " : "") + "{\"index\": " + std::to_string(c.index) +
                ", \"name\": " + JsonString(c.name) + ", \"firmware\": " + JsonString(c.firmware) +
                ", \"display\": " + std::to_string(c.display) + ", \"kind\": " + JsonString(c.hid ? "hid" : "serial") +
                ", \"port\": " + JsonString(c.port) + "}";
    }
    io.out += "]\n";
    return kExitDone;
  }
  char line[256];
  std::snprintf(line, sizeof line, "%-5s %-20s %-8s %-7s %-6s %s\n", "index", "name", "firmware", "display", "kind",
                "port");
  io.out += line;
  for (const auto& c : all) {
    std::snprintf(line, sizeof line, "%-5d %-20s %-8s %-7d %-6s %s\n", c.index, c.name.c_str(), c.firmware.c_str(),
                  c.display, c.hid ? "hid" : "serial", c.port.c_str());
    io.out += line;
  }
  return kExitDone;
}

int Show(const CommandLine& cl, Io& io) {
  std::vector<ControllerInfo> targets;
  if (!Targets(cl.controller, &targets, io)) return kExitControllerError;
  const Values library = ReadLibrarySettings(LibraryControllerIndex(targets));
  std::string json = "{\"library\": " + JsonValues(library) + ", \"controllers\": [";
  if (!cl.json) {
    io.out += "[library]\n";
    PrintValues(library, "  ", io);
  }
  int code = kExitDone;
  for (size_t i = 0; i < targets.size(); ++i) {
    const auto& c = targets[i];
    Values values;
    std::string error;
    const bool ok = ReadControllerSettings(c.index, &values, &error);
    if (!ok) {
      io.err += "zentractl: " + Label(c) + ": " + error + "\n";
      code = kExitControllerError;
    }
    if (cl.json) {
      json += std::string(i ? ",\n  " : "") + "{\"index\": " + std::to_string(c.index) +
              ", \"name\": " + JsonString(c.name) + ", \"port\": " + JsonString(c.port) +
              ", \"answered\": " + (ok ? "true" : "false") + ", \"settings\": " + JsonValues(values) + "}";
    } else {
      io.out += "[controller " + Label(c) + "]\n";
      PrintValues(values, "  ", io);
    }
  }
  if (cl.json) io.out += json + "]}\n";
  return code;
}

int Export(const CommandLine& cl, Io& io) {
  std::vector<ControllerInfo> targets;
  if (!Targets(cl.controller, &targets, io, true)) return kExitControllerError;
  if (targets.empty()) {
    io.err += "zentractl: no controller to export\n";
    return kExitControllerError;
  }
  const Values library = ReadLibrarySettings(LibraryControllerIndex(targets));
  std::vector<ExportSection> sections;
  for (const auto& c : targets) {
    ExportSection section;
    if (Explicit(cl.controller)) {
      // One controller's settings, meant for others: a section for every controller.
      section.kind = SelectorKind::All;
    } else {
      int sameName = 0;
      for (const auto& other : targets) sameName += other.name == c.name ? 1 : 0;
      section.kind = sameName == 1 && !c.name.empty() ? SelectorKind::Name : SelectorKind::Port;
      section.text = section.kind == SelectorKind::Name ? c.name : c.port;
    }
    section.comment = "controller " + Label(c) + (c.firmware.empty() ? "" : ", firmware " + c.firmware);
    std::string error;
    if (!ReadControllerSettings(c.index, &section.values, &error)) {
      io.err += "zentractl: " + Label(c) + ": " + error + "; nothing exported\n";
      return kExitControllerError;
    }
    sections.push_back(section);
  }
  if (!io.writeFile(cl.file, FormatProfile(library, sections))) {
    io.err += "zentractl: cannot write " + cl.file + "\n";
    return kExitBadInput;
  }
  io.out += "exported " + std::to_string(sections.size()) + " controller(s) to " + cl.file + "\n";
  return kExitDone;
}

// apply, check and set share this: what is wanted of the library and of each target.
struct Outcome {
  bool wrote = false;
  bool error = false;
  bool drift = false;
};

enum class Mode { Check, DryRun, Apply, Set };

void Reconcile(Mode mode, const std::string& who, const Values& wanted, Values& held,
               const std::function<WriteResult(Setting, const Value&, const Value&)>& write, Outcome& outcome, Io& io) {
  for (const auto& [setting, want] : wanted) {
    const Value have = held.count(setting) ? held[setting] : Value{};
    if (mode != Mode::Set && have == want) continue;
    const auto differences = Compare({{setting, want}}, {{setting, have}});
    if (mode == Mode::Check || mode == Mode::DryRun) {
      for (const auto& d : differences)
        for (const auto& line : DescribeDifference(d))
          io.out += who + ": " + (mode == Mode::DryRun ? "would write " : "") + line + "\n";
      outcome.drift = true;
      continue;
    }
    const WriteResult r = write(setting, want, have);
    outcome.wrote = outcome.wrote || r.wrote;
    held[setting] = r.readBack;
    if (r.failed) {
      outcome.error = true;
      io.err += "zentractl: " + who + ": " + r.error + "\n";
      if (r.readBack.empty() || r.readBack.size() != want.size()) return;  // the controller stopped answering
    } else if (mode == Mode::Apply) {
      if (setting == Setting::Linearization && !differences.empty())
        io.out += who + ": wrote " + std::to_string(differences.front().words.size()) + " linearization words\n";
      else
        io.out += who + ": wrote " + Info(setting).name + " = " + ShowValue(setting, want) + " (held " +
                  ShowValue(setting, have) + ")\n";
    }
  }
}

int Finish(Mode mode, const Outcome& o) {
  if (o.error) return o.wrote ? kExitAppliedPartly : kExitControllerError;
  if (mode == Mode::Check && o.drift) return kExitDrift;
  return kExitDone;
}

int ApplyOrCheck(const Profile& profile, const ControllerSelector& selector, Mode mode, Io& io) {
  std::vector<ControllerInfo> targets;
  if (!Targets(selector, &targets, io)) return kExitControllerError;
  Outcome outcome;
  const Values libraryWanted = LibraryValues(profile);
  if (!libraryWanted.empty()) {
    const int libraryController = LibraryControllerIndex(targets);
    Values held = ReadLibrarySettings(libraryController);
    Reconcile(
        mode, "library", libraryWanted, held,
        [&](Setting s, const Value& want, const Value&) {
          return WriteLibrarySetting(libraryController, s, want, &held);
        },
        outcome, io);
  }
  int matched = 0;
  for (const auto& c : targets) {
    Values wanted;
    if (!DesiredFor(profile, c.name, c.port, &wanted)) {
      if (Explicit(selector)) io.err += "zentractl: no section of the profile is for " + Label(c) + "\n";
      continue;
    }
    ++matched;
    Values held;
    std::string error;
    if (!ReadControllerSettings(c.index, &held, &error)) {
      outcome.error = true;
      io.err += "zentractl: " + Label(c) + ": " + error + "\n";
      continue;
    }
    Reconcile(
        mode, Label(c), wanted, held,
        [&](Setting s, const Value& want, const Value& have) { return WriteControllerSetting(c.index, s, want, have); },
        outcome, io);
  }
  if (matched == 0 && !profile.controllers.empty()) {
    if (targets.empty() || Explicit(selector)) {
      io.err += "zentractl: no controller for the profile's controller sections\n";
      outcome.error = true;
    } else {
      io.out += "no controller here is one the profile's controller sections name\n";
    }
  }
  const int code = Finish(mode, outcome);
  if (code == kExitDone && mode == Mode::Check) io.out += "compliant\n";
  if (code == kExitDone && mode == Mode::Apply && !outcome.wrote) io.out += "nothing to write: every setting matches\n";
  return code;
}

// The profile named on the command line, checked as a whole; nothing (exit 3) when it
// cannot be read or is not valid.
std::optional<Profile> LoadProfile(const std::string& file, Io& io) {
  std::string bytes;
  if (!io.readFile(file, &bytes)) {
    io.err += "zentractl: cannot read " + file + "\n";
    return std::nullopt;
  }
  auto parsed = ParseProfile(bytes);
  if (auto* error = std::get_if<ProfileError>(&parsed)) {
    io.err += file + ":" + std::to_string(error->line) + ": " + error->message + "\n";
    return std::nullopt;
  }
  return std::get<Profile>(parsed);
}

int ApplyOrCheckFile(const CommandLine& cl, Mode mode, Io& io) {
  const auto profile = LoadProfile(cl.file, io);
  if (!profile) return kExitBadInput;
  return ApplyOrCheck(*profile, cl.controller, mode, io);
}

int Set(const CommandLine& cl, Io& io) {
  // The assignments are a small profile: checked as a whole before anything is written.
  std::string text = std::string(kProfileHeader) + " " + std::to_string(kProfileVersion) + "\n";
  std::string library = "[library]\n", controller = "[controller *]\n";
  for (const auto& [name, value] : cl.assignments) {
    const SettingInfo* info = FindSetting(name);
    if (!info) {
      io.err += "zentractl: unknown setting '" + name + "' (zentractl settings lists them)\n";
      return kExitBadInput;
    }
    (info->scope == Scope::Library ? library : controller) += name + " = " + value + "\n";
  }
  auto parsed = ParseProfile(text + library + controller);
  if (auto* error = std::get_if<ProfileError>(&parsed)) {
    io.err += "zentractl: " + error->message + "\n";
    return kExitBadInput;
  }
  const Profile& profile = std::get<Profile>(parsed);
  std::vector<ControllerInfo> targets;
  if (!Targets(cl.controller, &targets, io)) return kExitControllerError;
  const ControllerInfo& c = targets.front();
  Outcome outcome;
  Values libraryHeld = ReadLibrarySettings(c.index);
  Reconcile(
      Mode::Set, "library", LibraryValues(profile), libraryHeld,
      [&](Setting s, const Value& want, const Value&) { return WriteLibrarySetting(c.index, s, want, &libraryHeld); },
      outcome, io);
  Values wanted, held;
  DesiredFor(profile, c.name, c.port, &wanted);
  std::string error;
  if (!wanted.empty()) {
    if (!ReadControllerSettings(c.index, &held, &error)) {
      io.err += "zentractl: " + Label(c) + ": " + error + "\n";
      return Finish(Mode::Set, Outcome{outcome.wrote, true, false});
    }
    Reconcile(
        Mode::Set, Label(c), wanted, held,
        [&](Setting s, const Value& want, const Value& have) { return WriteControllerSetting(c.index, s, want, have); },
        outcome, io);
  }
  for (const auto& a : profile.library)
    io.out += std::string(Info(a.setting).name) + " = " + ShowValue(a.setting, libraryHeld[a.setting]) + "\n";
  for (const auto& [s, v] : wanted) io.out += std::string(Info(s).name) + " = " + ShowValue(s, held[s]) + "\n";
  return Finish(Mode::Set, outcome);
}

int ListSettings(Io& io) {
  for (const auto& s : AllSettings()) {
    char line[256];
    std::snprintf(line, sizeof line, "%-19s %-10s %-40s %s\n", s.name,
                  s.scope == Scope::Library ? "library" : "controller", AllowedValues(s.id).c_str(), s.meaning);
    io.out += line;
  }
  return kExitDone;
}

}  // namespace

int RunCommand(const CommandLine& cl, Io& io) {
  switch (cl.command) {
    case Command::Help:
      io.out += kUsage;
      return kExitDone;
    case Command::Version:
      io.out += "zentractl 1.0\n";
      return kExitDone;
    case Command::Settings:
      return ListSettings(io);
    case Command::List:
      return List(cl, io);
    case Command::Show:
      return Show(cl, io);
    case Command::Set:
      return Set(cl, io);
    case Command::Export:
      return Export(cl, io);
    case Command::Apply:
      return ApplyOrCheckFile(cl, cl.dryRun ? Mode::DryRun : Mode::Apply, io);
    case Command::Check:
      return ApplyOrCheckFile(cl, Mode::Check, io);
  }
  return kExitBadInput;
}

int RunZentractl(const std::vector<std::string>& args, Io& io) {
  auto parsed = ParseCommandLine(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    io.err += "zentractl: " + *error + "\n\n" + kUsage;
    return kExitBadInput;
  }
  const CommandLine& cl = std::get<CommandLine>(parsed);
  const bool needsLibrary =
      cl.command != Command::Help && cl.command != Command::Version && cl.command != Command::Settings;
  // A profile is checked before the library starts: a bad one touches nothing.
  if ((cl.command == Command::Apply || cl.command == Command::Check) && !LoadProfile(cl.file, io)) return kExitBadInput;
  if (needsLibrary) InitialSensilink(0, -1);
  return RunCommand(cl, io);
}

}  // namespace zentractl
