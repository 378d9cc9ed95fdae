// The running program's own file path and directory. Every file the program reads or
// starts beside itself is addressed through ProgramDirectory().
#pragma once

#include <optional>
#include <string>

// Full path of the running program file; empty optional when the system cannot tell
// (or the path does not fit the system's limit for module paths).
std::optional<std::wstring> ProgramFilePath();

// ProgramFilePath() cut after its last backslash (the backslash stays).
std::optional<std::wstring> ProgramDirectory();
