// zentractl: Zentrova's settings from the command line (see Commands.h).
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

namespace {

// The narrow argv is ignored because its ANSI code page can lose characters; the wide command line
// is parsed again instead.
std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  // Index 0 is the program name; if parsing failed, argv is null and the list stays empty.
  for (int i = 1; argv && i < count; ++i) args.push_back(zentractl::Utf8(argv[i]));
  if (argv) LocalFree(argv);
  return args;
}

}  // namespace
#else
namespace {
std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }
}  // namespace
#endif

int main(int argc, char** argv) {
  zentractl::Io io;
  const int code = zentractl::RunZentractl(Arguments(argc, argv), io);
  // Output is buffered in io, so nothing written there prints until the command returns.
  std::fwrite(io.out.data(), 1, io.out.size(), stdout);
  std::fwrite(io.err.data(), 1, io.err.size(), stderr);
  return code;
}
