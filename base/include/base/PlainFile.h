// A plain file is what this system's own writers make: a regular file with a single name,
// reached by that name and not through a symbolic link, a reparse point or a hard link.
// Anything else at a path the system writes (a link planted by someone else, a FIFO, a
// device) is left as it is, and opening never waits on it. Paths are UTF-8.
#ifndef ZENTROVA_BASE_PLAINFILE_H
#define ZENTROVA_BASE_PLAINFILE_H

#include <cstdio>
#include <string>

namespace base {

// Opens path for appending, creating it when nothing is there. Nothing (and *why says
// what stands there instead) when the path holds anything but a plain file.
std::FILE* OpenPlainFileForAppend(const std::string& path, std::string* why);

// The size of the open file as it is now, whoever wrote it; -1 when it cannot be told.
long long OpenFileSize(std::FILE* file);

// Whether the open file is still the one at path (another program may have renamed it).
bool IsFileAt(std::FILE* file, const std::string& path);

// Removes path when it is a plain file. False, with *why, when something else stands
// there (which stays); false with an empty *why when there is nothing to remove.
bool RemovePlainFile(const std::string& path, std::string* why);

#ifdef _WIN32
// The checks above for an open handle (a HANDLE) and the wide path it was opened by:
// empty when it is a plain file, else what it is. Wine shows no reparse points for the
// Unix links in its drives, but the handle's final path names the link's target.
std::string WhyNotPlain(void* handle, const std::wstring& path);
#endif

}  // namespace base

#endif
