// The commands of zentractl over the library: each returns the exit code
// (core/ExitCodes.h) and prints into `out` (results) and `err` (what went wrong).
#pragma once

#include <functional>
#include <string>

#include "Files.h"
#include "tools/zentractl/core/CommandLine.h"
#include "tools/zentractl/core/Profile.h"

namespace zentractl {

struct Io {
  // A profile: one byte more than any profile may have, so that the parser can refuse it.
  std::function<bool(const std::string& path, std::string* bytes, std::string* why)> readFile =
      [](const std::string& path, std::string* bytes, std::string* why) {
        return ReadTextFile(path, bytes, why, kMaxProfileBytes + 1);
      };
  std::function<bool(const std::string& path, const std::string& bytes, std::string* why)> writeFile = WriteTextFile;
  std::string out;
  std::string err;
};

// Runs a parsed command line. The library must have been initialized.
int RunCommand(const CommandLine& commandLine, Io& io);

// The whole program: parses `args` (without the program name), initializes the
// library when a command needs it, runs it.
int RunZentractl(const std::vector<std::string>& args, Io& io);

}  // namespace zentractl
