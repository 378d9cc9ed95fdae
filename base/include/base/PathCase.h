// Windows file names match whatever their case, so two spellings of a path name one file
// only once both are lower-cased.
#ifndef ZENTROVA_BASE_PATHCASE_H
#define ZENTROVA_BASE_PATHCASE_H

#ifdef _WIN32

#include <string>

namespace base {

// The path with every character lower-cased, for comparing paths or naming what stands
// for a file.
std::wstring LowerCasePath(std::wstring path);

}  // namespace base

#endif

#endif
