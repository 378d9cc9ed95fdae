// The few things the library asks of the operating system outside its transports.
#ifndef SENSILINK_PLATFORM_H
#define SENSILINK_PLATFORM_H

#include <cstdint>
#include <string>
#include <vector>

namespace sensilink {

// Directory (with trailing separator) of the library module itself.
std::string LibraryDirectory();
// Default path of the settings store when the configuration names none.
std::string DefaultStorePath();
// Serial ports the system has, in the order they are probed.
std::vector<std::string> SystemSerialPorts();
// Whether the system has this port now (held by someone or not).
bool SerialPortExists(const std::string& port);
// Value of an environment variable; empty when unset.
std::string EnvironmentValue(const char* name);

bool IsAbsolutePath(const std::string& path);
std::string DirectoryOf(const std::string& path);  // with trailing separator, or ""

// Monotonic milliseconds / microseconds and a sleep.
int64_t NowMicros();
void SleepMillis(int ms);

// Runs the companion program named at the start of commandLine from the running
// program's own directory and waits for it; 0 when it is refused or cannot start.
int RunCompanion(const char* commandLine);
// The first token of a command line (quoted or not) and the rest after it.
bool SplitCommandLine(const std::string& line, std::string& program, std::string& rest);
// A bare file name: no separators, no drive, no "..", not empty.
bool IsBareProgramName(const std::string& name);

#ifdef _WIN32
// UTF-16 text of the wide-character calls as UTF-8 and back.
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);
#endif

}  // namespace sensilink

#endif
