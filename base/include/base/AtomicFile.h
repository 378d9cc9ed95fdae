// Whole-file reads and writes that a crash can never leave half done: the content goes
// to a temporary file beside the target ("<target>.tmp<process id>"), is flushed to
// disk, and then replaces the target in one rename, so a reader sees the whole old or
// the whole new file. Paths are UTF-8.
#ifndef ZENTROVA_BASE_ATOMICFILE_H
#define ZENTROVA_BASE_ATOMICFILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace base {

// NotAFile: a FIFO, a device, a directory; it is never read (nor waited for).
enum class ReadStatus { Ok, Missing, TooLarge, NotAFile, Failed };
struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string data;  // the whole file when status is Ok
};

// Reads the whole file, refusing (TooLarge) one of more than maxBytes; then *head (when
// given) holds its first maxBytes bytes.
FileRead ReadFileLimited(const std::string& path, size_t maxBytes, std::string* head = nullptr);

// The whole file, or nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 1 << 20);

// How far a write must have got before it counts. The rename alone already survives a
// killed process; a file that must also survive a power cut is flushed to the disk
// (content and rename) first, which can take long on a busy disk.
enum class Durability { SurvivesPowerLoss, SurvivesProcessKill };

// Replaces the file at path with content. Returns false (and leaves the old file as it
// was) when any step fails; a target marked read-only is never replaced. The temporary
// is always created new, never opened through a link or a name that exists.
bool WriteFileAtomically(const std::string& path, const std::string& content,
                         Durability durability = Durability::SurvivesPowerLoss);

// Removes the temporaries that writers of path left behind when they were killed
// mid-write. Only safe while no other writer of path can be running (under its lock).
// Only plain files go (base/PlainFile.h); a link or anything else of that name stays,
// and is returned as "name: what it is".
std::vector<std::string> RemoveStaleTemporaries(const std::string& path);

// Creates the directory and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

#ifdef _WIN32
// A UTF-8 path for the wide-character calls (text that is no UTF-8 is taken in the ANSI
// code page); empty when it converts to nothing.
std::wstring WidePath(const std::string& path);
#endif

}  // namespace base

#endif
