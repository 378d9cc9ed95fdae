// Whole-file writes that a crash can never leave half done: the content goes to a
// temporary file beside the target, is flushed to disk, and then replaces the target
// in one rename. Paths are UTF-8.
#ifndef TOUCHSIM_ATOMICFILE_H
#define TOUCHSIM_ATOMICFILE_H

#include <optional>
#include <string>

namespace touchsim {

// Replaces the file at path with content. Returns false (and leaves the old file as it
// was) when any step fails.
bool WriteFileAtomically(const std::string& path, const std::string& content);

// The whole file, or nothing when it cannot be read. Files larger than maxBytes count
// as unreadable.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 1 << 20);

// Creates the directory and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace touchsim

#endif
