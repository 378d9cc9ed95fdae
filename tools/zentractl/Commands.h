// The commands of zentractl over the library: each returns the exit code
// (core/ExitCodes.h) and prints into `out` (results) and `err` (what went wrong).
#pragma once

#include <functional>
#include <string>

#include "tools/zentractl/core/CommandLine.h"

namespace zentractl {

struct Io {
  std::function<bool(const std::string& path, std::string* bytes)> readFile;
  std::function<bool(const std::string& path, const std::string& bytes)> writeFile;
  std::string out;
  std::string err;
};

// Runs a parsed command line. The library must have been initialized.
int RunCommand(const CommandLine& commandLine, Io& io);

// The whole program: parses `args` (without the program name), initializes the
// library when a command needs it, runs it.
int RunZentractl(const std::vector<std::string>& args, Io& io);

}  // namespace zentractl
