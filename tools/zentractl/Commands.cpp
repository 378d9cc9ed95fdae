/*
 * Carries out the zentractl commands and collects their output and error text in Io. RunZentractl
 * parses the arguments, validates the profile for apply and check, and starts the library before
 * RunCommand picks the command. Apply, dry run and check go through ApplyOrCheck, set goes through
 * Set, and both hand the wanted and held values to Reconcile. Reconcile compares or writes and
 * records the result in an Outcome, which Finish turns into the exit code.
 */
#include "Commands.h"

#include <cstdio>
#include <optional>
#include <sstream>

#include "ControllerAccess.h"
#include "SupportReport.h"
#include "tools/zentractl/core/Diff.h"
#include "tools/zentractl/core/ExitCodes.h"
#include "tools/zentractl/core/Fleet.h"
#include "sensilink.h"
#include "version.h"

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

// A formatted text made only of digits and minus signs is written as a bare JSON number, other
// text as a string. When there is no formatted text the raw numbers are used: one stands alone,
// several form an array, so 5 gives 5 while 1 and 2 give [1,2]. Linearization takes the array form
// whatever its length.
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
  // A length above 1 means that something follows the opening brace already, so the next item
  // needs a comma first.
  for (const auto& [setting, value] : values)
    out += std::string(out.size() > 1 ? ", " : "") + JsonString(Info(setting).name) + ": " + JsonValue(setting, value);
  return out + "}";
}

// "controller 0 SERPANEL-1 (COM5)"
std::string Label(const ControllerInfo& c) {
  return "controller " + std::to_string(c.index) + " " + (c.name.empty() ? "(no name)" : c.name) + " (" + c.port + ")";
}

std::vector<ControllerInfo> Selected(const std::vector<ControllerInfo>& all, const ControllerSelector& selector) {
  std::vector<ControllerInfo> chosen;
  for (const auto& c : all)
    if (SelectorMatches(selector, c.index, c.name, c.port)) chosen.push_back(c);
  return chosen;
}

// These kinds name a single controller, so Targets insists on exactly one match for them. With the
// other kinds it accepts several matches or none and leaves the meaning of an empty list to the
// caller.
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
  // Two controllers can carry the same name; acting on the first match would pick one of them
  // silently.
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
  // Without a target, index 0 is used as long as the library reports a panel.
  return GetTouchPanels() > 0 ? 0 : -1;
}

// Both forms keep the order of ListControllers. With no controllers the JSON form is an empty
// array.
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
  io.out += ControllerTable(all);
  return kExitDone;
}

// Library values come first, then one block for each target. A controller that does not answer
// leaves the loop running: the others are still shown, and the exit code becomes
// kExitControllerError. The JSON text is built in a string and added to the output at the end,
// while errors go to io.err in both forms.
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
    // A controller that failed to answer is listed too, in JSON with "answered" false, so the
    // number of entries matches the number of targets.
    if (cl.json) {
      json += std::string(i ? ",\n  " : "") + "{\"index\": " + std::to_string(c.index) +
              ", \"name\": " + JsonString(c.name) + ", \"port\": " + JsonString(c.port) +
              ", \"answered\": " + (ok ? "true" : "false") + ", \"settings\": " + JsonValues(values) + "}";
    } else {
      io.out += "[" + Label(c) + "]\n";
      PrintValues(values, "  ", io);
    }
  }
  if (cl.json) io.out += json + "]}\n";
  return code;
}

// A panel's own values: its calibration and the display it is mapped to. Copied onto
// another panel they would be wrong there.
bool PerPanel(Setting s) { return s == Setting::Linearization || s == Setting::Display; }

int Export(const CommandLine& cl, Io& io) {
  std::vector<ControllerInfo> targets;
  // The last argument asks ListControllers for details; the firmware goes into the section's text
  // below when it is not empty.
  if (!Targets(cl.controller, &targets, io, true)) return kExitControllerError;
  if (targets.empty()) {
    io.err += "zentractl: no controller to export\n";
    return kExitControllerError;
  }
  const Values library = ReadLibrarySettings(LibraryControllerIndex(targets));
  std::vector<ExportSection> sections;
  for (const auto& c : targets) {
    const std::string about = Label(c) + (c.firmware.empty() ? "" : ", firmware " + c.firmware);
    Values values;
    std::string error;
    // One unanswered read ends the export before the file is written, so no profile comes out with
    // a selected controller left out.
    if (!ReadControllerSettings(c.index, &values, &error)) {
      io.err += "zentractl: " + Label(c) + ": " + error + "; nothing exported\n";
      return kExitControllerError;
    }
    if (Explicit(cl.controller)) {
      // One controller's settings, meant for every panel: what is the same for all goes
      // to [controller *], the panel's own values to a section for its port alone.
      ExportSection common{SelectorKind::All, "", "settings of " + about + ", for every controller", {}};
      ExportSection own{SelectorKind::Port,
                        c.port,
                        "this panel's own linearization and display number: for " + c.port +
                            " alone,\nas another panel has a calibration and a display of its own",
                        {}};
      // Each value lands in exactly one section: linearization and display number in own, the rest
      // in common.
      for (const auto& [setting, value] : values) (PerPanel(setting) ? own : common).values[setting] = value;
      sections.push_back(common);
      sections.push_back(own);
      continue;
    }
    // The loop counts the controller itself as well, so 1 means that its name is unique among the
    // targets. A unique, non-empty name identifies the section; otherwise the port does, so two
    // panels that are both named "A" get separate sections by port.
    int sameName = 0;
    for (const auto& other : targets) sameName += other.name == c.name ? 1 : 0;
    const SelectorKind kind = sameName == 1 && !c.name.empty() ? SelectorKind::Name : SelectorKind::Port;
    sections.push_back({kind, kind == SelectorKind::Name ? c.name : c.port, about, values});
  }
  // A profile of the whole machine also says how many controllers it has.
  const int count = Explicit(cl.controller) ? 0 : static_cast<int>(targets.size());
  std::string why;
  if (!io.writeFile(cl.file, FormatProfile(library, sections, count), &why)) {
    io.err += "zentractl: cannot write " + cl.file + ": " + why + "\n";
    return kExitBadInput;
  }
  io.out += "exported " + std::to_string(targets.size()) + " controller(s) to " + cl.file + "\n";
  return kExitDone;
}

// apply, check and set share this: what is wanted of the library and of each target.
struct Outcome {
  // Stays true after the first write, so that Finish can tell a failure after some writes from one
  // before any.
  bool wrote = false;
  bool error = false;
  // Set when check or dry run meets a difference; Finish looks at it only for check.
  bool drift = false;
};

// Check and DryRun compare without writing. Apply writes the settings that differ and prints a
// line for each. Set writes the wanted settings even when they already match, and leaves the
// printing of the final values to its caller.
enum class Mode { Check, DryRun, Apply, Set };

// What check found of one controller (or of the library), for --json.
struct Checked {
  std::string json;  // the controller's identity fields, empty for the library
  // Becomes false when the controller's settings cannot be read; differences then stays empty.
  bool answered = true;
  std::vector<Difference> differences;
};

// keepAgain (a controller's): one more permanent store, at the end, for the writes whose own
// was not confirmed; the store copies the whole RAM, so a confirmed one keeps them all.
void Reconcile(Mode mode, const std::string& who, const Values& wanted, Values& held,
               const std::function<WriteResult(Setting, const Value&, const Value&)>& write, Outcome& outcome, Io& io,
               Checked* checked = nullptr, const std::function<bool()>& keepAgain = {}) {
  std::vector<std::string> unkept, unkeptLines;  // their errors, and what they print once kept
  for (const auto& [setting, want] : wanted) {
    // A setting absent from held counts as an empty value, so a wanted value that is not empty
    // differs from it and is reported or written.
    const Value have = held.count(setting) ? held[setting] : Value{};
    // Passing over equal values is what lets apply leave a matching controller unwritten.
    if (mode != Mode::Set && have == want) continue;
    const auto differences = Compare({{setting, want}}, {{setting, have}});
    // Both comparing modes end their turn inside this block, ahead of the write call below.
    if (mode == Mode::Check || mode == Mode::DryRun) {
      for (const auto& d : differences) {
        // In check mode the differences collected here go into the JSON object, so they are not
        // printed as text lines too.
        if (checked) checked->differences.push_back(d);
        if (!checked || mode == Mode::DryRun)
          io.out += who + ": " + (mode == Mode::DryRun ? "would write " : "") + DescribeDifference(d) + "\n";
      }
      outcome.drift = true;
      continue;
    }
    const WriteResult r = write(setting, want, have);
    outcome.wrote = outcome.wrote || r.wrote;
    // The map takes the value read back, not the wanted one, so Set can print at the end what is
    // really held.
    held[setting] = r.readBack;
    // The line is built before the result is judged, because it is either printed at once or held
    // back until the store at the end succeeds. It uses have, copied before held was updated, and
    // so still names the earlier value.
    const std::string wrote =
        setting == Setting::Linearization && !differences.empty()
            ? who + ": wrote " + std::to_string(differences.front().words.size()) + " linearization words\n"
            : who + ": wrote " + Info(setting).name + " = " + ShowValue(setting, want) + " (held " +
                  ShowValue(setting, have) + ")\n";
    // A write whose permanent store was not confirmed is set aside, so that one more store at the
    // end can settle several of them together. Where no keepAgain is given, as for the library, it
    // counts as an ordinary failure.
    if (r.failed && r.notKept && keepAgain) {
      unkept.push_back(r.error);
      if (mode == Mode::Apply) unkeptLines.push_back(wrote);
    } else if (r.failed) {
      outcome.error = true;
      io.err += "zentractl: " + who + ": " + r.error + "\n";
      // An empty read-back, or one of another length than the wanted value, ends the run for this
      // controller. After a failure with a full-length read-back the next setting is still tried.
      if (r.readBack.empty() || r.readBack.size() != want.size()) return;  // the controller stopped answering
    } else if (mode == Mode::Apply) {
      io.out += wrote;
    }
  }
  if (unkept.empty()) return;
  // One confirmed store releases all the lines held back. If it fails as well, the error of each
  // setting set aside is reported and the outcome becomes an error.
  if (keepAgain()) {
    for (const std::string& line : unkeptLines) io.out += line;
    return;
  }
  outcome.error = true;
  for (const std::string& e : unkept) io.err += "zentractl: " + who + ": " + e + "\n";
}

// An error outranks drift: it gives kExitAppliedPartly if something was written before or after
// it, and kExitControllerError if nothing was. Drift changes the code for check alone, so a dry
// run that finds differences still ends with kExitDone.
int Finish(Mode mode, const Outcome& o) {
  if (o.error) return o.wrote ? kExitAppliedPartly : kExitControllerError;
  if (mode == Mode::Check && o.drift) return kExitDrift;
  return kExitDone;
}

// Linearization entries carry an additional list of words. A setting without a held value shows
// null under "holds", which keeps it apart from a value of 0.
std::string JsonDifference(const Difference& d) {
  std::string out = "{\"setting\": " + JsonString(Info(d.setting).name);
  if (d.setting == Setting::Linearization) {
    std::string words;
    for (int w : d.words) words += (words.empty() ? "" : ",") + std::to_string(w);
    out += ", \"words\": [" + words + "]";
  }
  return out + ", \"holds\": " + (d.held.empty() ? "null" : JsonValue(d.setting, d.held)) +
         ", \"profile\": " + JsonValue(d.setting, d.wanted) + "}";
}

// `separator` ", " keeps a list on one line, ",\n  " gives each item its own.
std::string JsonList(const std::vector<std::string>& items, const std::string& separator = ", ") {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : separator) + item;
  return "[" + out + "]";
}

// check --json: one object with everything the text lines say.
std::string CheckJson(int code, const std::vector<std::string>& missing, const Checked& library,
                      const std::vector<Checked>& controllers, const std::string& errors) {
  // The result text depends on the exit code alone; a code other than these three reads as
  // "error".
  const char* result = code == kExitDone       ? "compliant"
                       : code == kExitDrift    ? "drift"
                       : code == kExitBadInput ? "bad profile"
                                               : "error";
  std::vector<std::string> missingTexts, errorTexts, libraryDiffs, controllerObjects;
  for (const auto& m : missing) missingTexts.push_back(JsonString(m));
  std::string line;
  // Each line of the error text becomes one array entry. The line break at its end adds no empty
  // entry, because getline fails once nothing is left.
  for (std::istringstream in(errors); std::getline(in, line);) errorTexts.push_back(JsonString(line));
  for (const auto& d : library.differences) libraryDiffs.push_back(JsonDifference(d));
  for (const auto& c : controllers) {
    std::vector<std::string> diffs;
    for (const auto& d : c.differences) diffs.push_back(JsonDifference(d));
    controllerObjects.push_back("{" + c.json + ", \"answered\": " + (c.answered ? "true" : "false") +
                                ", \"differences\": " + JsonList(diffs) + "}");
  }
  return std::string("{\"result\": \"") + result + "\", \"exit\": " + std::to_string(code) +
         ", \"missing\": " + JsonList(missingTexts) + ",\n \"library\": " + JsonList(libraryDiffs) +
         ",\n \"controllers\": " + JsonList(controllerObjects, ",\n  ") + ",\n \"errors\": " + JsonList(errorTexts) +
         "}\n";
}

// The fields come without braces, since CheckJson adds "answered" and "differences" to the same
// object.
std::string JsonIdentity(const ControllerInfo& c) {
  return "\"index\": " + std::to_string(c.index) + ", \"name\": " + JsonString(c.name) +
         ", \"port\": " + JsonString(c.port);
}

// Works through the missing controllers, the library and then each target. A controller that
// cannot be read is noted and the next one still gets its turn; the exit code is worked out once,
// after the last.
int ApplyOrCheck(const Profile& profile, const CommandLine& cl, Mode mode, Io& io) {
  const ControllerSelector& selector = cl.controller;
  // Apply and dry run keep their text output here even when the JSON flag is set.
  const bool json = cl.json && mode == Mode::Check;
  // The length of this copy marks where the command's own errors begin, so the JSON object leaves
  // out text that was in io.err before.
  const std::string errorsBefore = io.err;
  std::vector<ControllerInfo> targets;
  if (!Targets(selector, &targets, io)) {
    if (json) io.out += CheckJson(kExitControllerError, {}, {}, {}, io.err.substr(errorsBefore.size()));
    return kExitControllerError;
  }
  Outcome outcome;
  // What the profile or --expect asks for that is not here: never compliant, never applied.
  std::vector<FoundController> found;
  // The search for missing controllers is given the full list, not just the selected targets.
  for (const auto& c : ListControllers(false)) found.push_back({c.index, c.name, c.port});
  const FleetScope scope{!Explicit(selector), selector.kind == ControllerSelector::All,
                         ExpectedControllers(profile, cl.expect)};
  const auto missing = MissingControllers(profile, found, scope);
  for (const auto& m : missing) io.err += "zentractl: missing: " + m + "\n";
  // A missing controller makes the outcome an error from the start, but those present are still
  // checked or written.
  outcome.error = !missing.empty();

  Checked libraryChecked;
  const Values libraryWanted = LibraryValues(profile);
  // A profile without library values skips both the reading and the writing of library settings.
  if (!libraryWanted.empty()) {
    const int libraryController = LibraryControllerIndex(targets);
    // Reconcile updates this map after each write, and WriteLibrarySetting is handed the same map,
    // so both work on one state.
    Values held = ReadLibrarySettings(libraryController);
    Reconcile(
        mode, "library", libraryWanted, held,
        [&](Setting s, const Value& want, const Value&) {
          return WriteLibrarySetting(libraryController, s, want, &held);
        },
        outcome, io, json ? &libraryChecked : nullptr);
  }
  std::vector<Checked> checked;
  int matched = 0;
  for (const auto& c : targets) {
    Values wanted;
    // A controller that no section applies to is passed over; it gets a message only if it was
    // selected explicitly.
    if (!DesiredFor(profile, c.name, c.port, &wanted)) {
      if (Explicit(selector)) io.err += "zentractl: no section of the profile is for " + Label(c) + "\n";
      continue;
    }
    ++matched;
    // The entry is added before the read, so a controller that does not answer still appears in
    // the JSON object. Reconcile later receives a pointer to it, which stays valid because nothing
    // is appended while that call runs.
    checked.push_back({JsonIdentity(c), true, {}});
    Values held;
    std::string error;
    if (!ReadControllerSettings(c.index, &held, &error)) {
      outcome.error = true;
      checked.back().answered = false;
      io.err += "zentractl: " + Label(c) + ": " + error + "\n";
      continue;
    }
    Reconcile(
        mode, Label(c), wanted, held,
        [&](Setting s, const Value& want, const Value& have) { return WriteControllerSetting(c.index, s, want, have); },
        outcome, io, json ? &checked.back() : nullptr, [&] { return KeepControllerParameters(c.index); });
  }
  // For an explicitly selected controller, having no matching section is an error. A profile
  // without controller sections, such as one with library settings only, is exempt.
  if (matched == 0 && !profile.controllers.empty() && Explicit(selector)) outcome.error = true;
  const int code = Finish(mode, outcome);
  if (json) {
    io.out += CheckJson(code, missing, libraryChecked, checked, io.err.substr(errorsBefore.size()));
    return code;
  }
  if (code == kExitDone && mode == Mode::Check) io.out += "compliant\n";
  if (code == kExitDone && mode == Mode::Apply && !outcome.wrote) io.out += "nothing to write: every setting matches\n";
  return code;
}

// A line number of 0 means that the error belongs to no single line: "a.txt:12: message" becomes
// "a.txt: message".
void PrintProfileErrors(const std::string& where, const std::vector<ProfileError>& errors, Io& io) {
  for (const auto& e : errors) io.err += where + (e.line ? ":" + std::to_string(e.line) : "") + ": " + e.message + "\n";
}

// The profile named on the command line, checked as a whole; nothing (exit 3) when it
// cannot be read or is not valid.
std::optional<Profile> LoadProfile(const std::string& file, Io& io) {
  std::string bytes, why;
  if (!io.readFile(file, &bytes, &why)) {
    io.err += "zentractl: cannot read " + file + ": " + why + "\n";
    return std::nullopt;
  }
  auto parsed = ParseProfile(bytes);
  // ParseProfile gives either a profile or a list of errors, and the whole list is printed, so
  // several mistakes can be corrected in one pass.
  if (auto* errors = std::get_if<std::vector<ProfileError>>(&parsed)) {
    PrintProfileErrors(file, *errors, io);
    return std::nullopt;
  }
  return std::get<Profile>(parsed);
}

// RunZentractl has already loaded this file once to validate it. This second load supplies the
// profile that is used, and a failure here still ends with kExitBadInput.
int ApplyOrCheckFile(const CommandLine& cl, Mode mode, Io& io) {
  const auto profile = LoadProfile(cl.file, io);
  if (!profile) return kExitBadInput;
  return ApplyOrCheck(*profile, cl, mode, io);
}

// Turns the assignments into profile text, so that they pass through the same parser as a file.
// Library settings are written first, then those of the controller, and the values held afterwards
// are printed.
int Set(const CommandLine& cl, Io& io) {
  // The assignments are a small profile: checked as a whole before anything is written.
  std::string text = std::string(kProfileHeader) + " " + std::to_string(kProfileVersion) + "\n";
  std::string library = "[library]\n", controller = "[controller *]\n";
  for (const auto& [name, value] : cl.assignments) {
    // The name is looked up before parsing because its scope decides which section the assignment
    // goes to.
    const SettingInfo* info = FindSetting(name);
    if (!info) {
      io.err += "zentractl: unknown setting '" + name + "' (zentractl settings lists them)\n";
      return kExitBadInput;
    }
    (info->scope == Scope::Library ? library : controller) += name + " = " + value + "\n";
  }
  auto parsed = ParseProfile(text + library + controller);
  if (auto* errors = std::get_if<std::vector<ProfileError>>(&parsed)) {
    for (const auto& e : *errors) io.err += "zentractl: " + e.message + "\n";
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
  // With library assignments only, wanted stays empty and the controller's settings are not read.
  if (!wanted.empty()) {
    if (!ReadControllerSettings(c.index, &held, &error)) {
      io.err += "zentractl: " + Label(c) + ": " + error + "\n";
      // Library settings may have been written by now. Passing wrote on makes the code
      // kExitAppliedPartly in that case and kExitControllerError otherwise.
      return Finish(Mode::Set, Outcome{outcome.wrote, true, false});
    }
    Reconcile(
        Mode::Set, Label(c), wanted, held,
        [&](Setting s, const Value& want, const Value& have) { return WriteControllerSetting(c.index, s, want, have); },
        outcome, io, nullptr, [&] { return KeepControllerParameters(c.index); });
  }
  // These lines print held values rather than the requested ones, so a write that did not take
  // effect shows in the output.
  for (const auto& a : profile.library)
    io.out += std::string(Info(a.setting).name) + " = " + ShowValue(a.setting, libraryHeld[a.setting]) + "\n";
  for (const auto& [s, v] : wanted) io.out += std::string(Info(s).name) + " = " + ShowValue(s, held[s]) + "\n";
  return Finish(Mode::Set, outcome);
}

// A report file that cannot be written ends with kExitBadInput, the same code that Export uses.
int Report(const CommandLine& cl, Io& io) {
  std::string why;
  if (!io.writeFile(cl.file, SupportReport(), &why)) {
    io.err += "zentractl: cannot write " + cl.file + ": " + why + "\n";
    return kExitBadInput;
  }
  io.out += "support report written to " + cl.file + "\n";
  return kExitDone;
}

int ListSettings(Io& io) {
  for (const auto& s : AllSettings()) {
    // The widths line the columns up; snprintf cuts a line that would pass 255 characters instead
    // of writing past the buffer.
    char line[256];
    std::snprintf(line, sizeof line, "%-19s %-10s %-40s %s\n", s.name,
                  s.scope == Scope::Library ? "library" : "controller", AllowedValues(s.id).c_str(), s.meaning);
    io.out += line;
  }
  return kExitDone;
}

}  // namespace

// Expects the library to be started already for the commands that reach controllers, which
// RunZentractl sees to.
int RunCommand(const CommandLine& cl, Io& io) {
  switch (cl.command) {
    case Command::Help:
      io.out += kUsage;
      return kExitDone;
    case Command::Version:
      io.out += "zentractl " ZENTROVA_VERSION_TEXT "\n";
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
    case Command::Report:
      return Report(cl, io);
  }
  // The switch has no default, so a compiler can warn when a Command is left out; this return
  // covers a value outside those listed.
  return kExitBadInput;
}

int RunZentractl(const std::vector<std::string>& args, Io& io) {
  auto parsed = ParseCommandLine(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    io.err += "zentractl: " + *error + "\n\n" + kUsage;
    return kExitBadInput;
  }
  const CommandLine& cl = std::get<CommandLine>(parsed);
  // Help, Version and Settings run without starting the library, so they work with no controller
  // attached.
  const bool needsLibrary =
      cl.command != Command::Help && cl.command != Command::Version && cl.command != Command::Settings;
  // A profile is checked before the library starts: a bad one touches nothing.
  if ((cl.command == Command::Apply || cl.command == Command::Check) && !LoadProfile(cl.file, io)) {
    if (cl.json) io.out += CheckJson(kExitBadInput, {}, {}, {}, io.err);
    return kExitBadInput;
  }
  // This has to come before RunCommand, whose remaining commands list or read controllers straight
  // away.
  if (needsLibrary) InitialSensilink(0, -1);
  return RunCommand(cl, io);
}

}  // namespace zentractl
