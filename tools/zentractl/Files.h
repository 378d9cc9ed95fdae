// The files zentractl reads and writes itself: profiles, the support report, and the
// library's files that the report quotes. Paths are UTF-8; a failure says why.
#pragma once

#include <cstddef>
#include <string>

namespace zentractl {

// At most `limit` bytes of the file: its beginning, or with `tail` its end (the cut
// falls at a line's start). False with `why` ("No such file or directory", "it is a
// folder") when it cannot be read.
bool ReadTextFile(const std::string& path, std::string* bytes, std::string* why, size_t limit, bool tail = false);

// Written beside the target first and then renamed over it, so a reader never sees
// half a file.
bool WriteTextFile(const std::string& path, const std::string& bytes, std::string* why);

#ifdef _WIN32
// UTF-16 of the system's calls and the UTF-8 of zentractl's texts.
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);
#endif

}  // namespace zentractl
