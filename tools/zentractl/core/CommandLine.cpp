/*
 * Turns the argument list into a CommandLine or one sentence saying what is wrong. The first
 * argument picks a row of a verb table whose flags decide which options and operands are accepted.
 * One pass takes the options and sets everything else aside; the operands are then handed out in
 * order as FILE, CONTROLLER and NAME=VALUE. Whatever is left over is an error, so a mistyped call
 * is refused before any command runs. The selector functions keep the text rules for CONTROLLER in
 * one place.
 */
#include "CommandLine.h"

#include <cctype>

#include "Profile.h"

namespace zentractl {

// The parser does not read this text: a verb or option changed in the table of ParseCommandLine
// must be changed here too.
const char* const kUsage =
    "zentractl - Zentrova's settings from the command line\n"
    "\n"
    "  zentractl list [--json]                      the controllers\n"
    "  zentractl show [CONTROLLER] [--json]         every setting, by name\n"
    "  zentractl set CONTROLLER NAME=VALUE...       write settings, print what the controller holds\n"
    "  zentractl export FILE [CONTROLLER]           a profile of the current settings\n"
    "  zentractl apply FILE [CONTROLLER|--all] [--expect N] [--dry-run]\n"
    "                                               write what differs, make it permanent, read it back\n"
    "  zentractl check FILE [CONTROLLER|--all] [--expect N] [--json]\n"
    "                                               compare without writing\n"
    "  zentractl settings                           the settings' names and values\n"
    "  zentractl report FILE                        one text file for support: versions, configuration,\n"
    "                                               trace, registry values, every controller's words\n"
    "\n"
    "CONTROLLER: a 0-based index, a port (COM5) or a name (index=, port=, name= to be explicit).\n"
    "--expect N: this machine has N controllers; fewer or more is a controller error.\n"
    "Exit codes: 0 done or compliant, 2 controller error, 3 bad command line or profile,\n"
    "            4 applied partly, 5 drift.\n";

namespace {

bool AllDigits(const std::string& text) {
  // Six digits are at most 999999, so std::stoi on an accepted text can neither overflow nor
  // throw. Signs and blanks are refused as well.
  if (text.empty() || text.size() > 6) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool LooksLikePort(const std::string& text) {
  // SamePort ignores case, so "com5" is a port too. "COM" alone, or "COMX", is not and ends up as
  // a name.
  if (text.size() > 3 && SamePort(text.substr(0, 3), "COM") && AllDigits(text.substr(3))) return true;
  return text.rfind("/dev/", 0) == 0 || text.rfind("\\\\.\\", 0) == 0;
}

}  // namespace

// Every text gives a selector. Prefixes are tried first, then digits, then the look of a port, and
// the rest is a name: "5" is index 5, while "name=5" is the controller named 5. An "index="
// without valid digits behind it fails its test and is taken as a name, prefix included.
ControllerSelector ParseSelector(const std::string& text) {
  ControllerSelector s;
  if (text.rfind("index=", 0) == 0 && AllDigits(text.substr(6))) {
    s.kind = ControllerSelector::Index;
    s.index = std::stoi(text.substr(6));
  } else if (text.rfind("name=", 0) == 0) {
    s.kind = ControllerSelector::Name;
    s.text = text.substr(5);
  } else if (text.rfind("port=", 0) == 0) {
    s.kind = ControllerSelector::Port;
    s.text = text.substr(5);
  } else if (AllDigits(text)) {
    s.kind = ControllerSelector::Index;
    s.index = std::stoi(text);
  } else if (LooksLikePort(text)) {
    s.kind = ControllerSelector::Port;
    s.text = text;
  } else {
    s.kind = ControllerSelector::Name;
    s.text = text;
  }
  return s;
}

// Names must match exactly, ports without regard to case. Default matches everything, just as All
// does.
bool SelectorMatches(const ControllerSelector& s, int index, const std::string& name, const std::string& port) {
  switch (s.kind) {
    case ControllerSelector::Default:
    case ControllerSelector::All:
      return true;
    case ControllerSelector::Index:
      return s.index == index;
    case ControllerSelector::Name:
      return s.text == name;
    case ControllerSelector::Port:
      return SamePort(s.text, port);
  }
  return false;
}

std::string DescribeSelector(const ControllerSelector& s) {
  switch (s.kind) {
    case ControllerSelector::Index:
      return "controller " + std::to_string(s.index);
    case ControllerSelector::Name:
      return "controller named '" + s.text + "'";
    case ControllerSelector::Port:
      return "controller on " + s.text;
    default:
      return "every controller";
  }
}

std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  if (args.empty()) return std::string("no command given");
  const std::string& verb = args[0];
  // Help and version return before the table is consulted, so further arguments after them are
  // ignored.
  if (verb == "help" || verb == "--help" || verb == "-h" || verb == "/?") {
    cl.command = Command::Help;
    return cl;
  }
  if (verb == "--version") {
    cl.command = Command::Version;
    return cl;
  }
  // The flags say what a verb accepts, in the order of the fields; the rows below are positional,
  // so a new field needs a value at the same place in each row.
  struct Verb {
    const char* name;
    Command command;
    bool file, controller, json, all, dryRun, assignments, expect;
  };
  static const Verb verbs[] = {
      {"settings", Command::Settings, false, false, false, false, false, false, false},
      {"list", Command::List, false, false, true, false, false, false, false},
      {"show", Command::Show, false, true, true, false, false, false, false},
      {"set", Command::Set, false, true, false, false, false, true, false},
      {"export", Command::Export, true, true, false, false, false, false, false},
      {"apply", Command::Apply, true, true, false, true, true, false, true},
      {"check", Command::Check, true, true, true, true, false, false, true},
      {"report", Command::Report, true, false, false, false, false, false, false},
  };
  const Verb* v = nullptr;
  for (const auto& candidate : verbs)
    if (verb == candidate.name) v = &candidate;
  if (!v) return "unknown command '" + verb + "'";
  cl.command = v->command;
  // Options may stand before, between or after the operands, so the operands are collected first
  // and interpreted once all options are known.
  std::vector<std::string> positional;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option the verb's row does not allow fails its test here and reaches the "--" branch
    // below, so "list --dry-run" is refused by name.
    if (a == "--json" && v->json)
      cl.json = true;
    else if (a == "--dry-run" && v->dryRun)
      cl.dryRun = true;
    else if ((a == "--expect" || a.rfind("--expect=", 0) == 0) && v->expect) {
      std::string count;
      // "--expect 3" consumes the next argument through ++i; "--expect=3" carries the number after
      // its first 9 characters.
      if (a == "--expect") {
        if (i + 1 >= args.size()) return std::string("--expect needs a number of controllers");
        count = args[++i];
      } else {
        count = a.substr(9);
      }
      // AllDigits admits plain digits only, whatever else ParseNumber may accept. Zero is refused
      // because cl.expect uses it for "not given".
      const auto n = ParseNumber(count, false);
      if (!n || *n < 1 || *n > kMaxExpectedControllers || !AllDigits(count))
        return "--expect " + count + ": not a number 1.." + std::to_string(kMaxExpectedControllers);
      cl.expect = static_cast<int>(*n);
    } else if (a == "--all" && v->all) {
      if (cl.controller.kind != ControllerSelector::Default)
        return std::string("--all and a CONTROLLER exclude each other");
      cl.controller.kind = ControllerSelector::All;
    } else if (a.rfind("--", 0) == 0)
      return "'" + a + "' is not an option of " + verb;
    else
      positional.push_back(a);
  }
  size_t next = 0;
  if (v->file) {
    if (next >= positional.size()) return verb + " needs a FILE";
    cl.file = positional[next++];
  }
  // For set, an operand with '=' is an assignment unless it starts with a selector prefix. "set
  // name=Left edge-up=0" selects the controller Left, whereas "set edge-up=0" leaves the
  // controller unset and fails below.
  if (v->controller && next < positional.size() &&
      (!v->assignments || positional[next].find('=') == std::string::npos || positional[next].rfind("name=", 0) == 0 ||
       positional[next].rfind("port=", 0) == 0 || positional[next].rfind("index=", 0) == 0)) {
    // A CONTROLLER is parsed only after the options, so a clash with --all is found here in
    // whichever order the two were typed.
    if (cl.controller.kind == ControllerSelector::All) return std::string("--all and a CONTROLLER exclude each other");
    cl.controller = ParseSelector(positional[next++]);
  }
  if (v->assignments) {
    if (cl.controller.kind == ControllerSelector::Default) return std::string("set needs a CONTROLLER");
    for (; next < positional.size(); ++next) {
      const std::string& a = positional[next];
      // The first '=' splits, so a value may contain more of them and may be empty. Whether the
      // name exists and the value fits is not checked here.
      const size_t eq = a.find('=');
      if (eq == std::string::npos || eq == 0) return "'" + a + "' is not NAME=VALUE";
      cl.assignments.emplace_back(a.substr(0, eq), a.substr(eq + 1));
    }
    if (cl.assignments.empty()) return std::string("set needs at least one NAME=VALUE");
  }
  // Catches operands beyond what the verb takes, such as a second FILE.
  if (next < positional.size()) return "unexpected '" + positional[next] + "'";
  return cl;
}

}  // namespace zentractl
