// zentractl's command line, parsed without touching anything.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zentractl {

enum class Command { Help, Version, Settings, List, Show, Set, Export, Apply, Check, Report };

// CONTROLLER: a 0-based index, a port ("COM5"), or a name. "index=", "port=" and
// "name=" say which when a name looks like a number or a port.
struct ControllerSelector {
  enum Kind { Default, All, Index, Name, Port } kind = Default;
  std::string text;
  int index = -1;
};

ControllerSelector ParseSelector(const std::string& text);
bool SelectorMatches(const ControllerSelector& selector, int index, const std::string& name, const std::string& port);
std::string DescribeSelector(const ControllerSelector& selector);

struct CommandLine {
  Command command = Command::Help;
  bool json = false;
  bool dryRun = false;
  int expect = 0;  // --expect N: the controllers this machine must have; 0 when not given
  std::string file;
  ControllerSelector controller;
  std::vector<std::pair<std::string, std::string>> assignments;  // set NAME=VALUE
};

// The command line, or the reason it is wrong.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace zentractl
