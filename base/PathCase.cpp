#include "base/PathCase.h"

#ifdef _WIN32

#include <cwctype>

namespace base {

std::wstring LowerCasePath(std::wstring path) {
  for (wchar_t& c : path) c = static_cast<wchar_t>(std::towlower(c));
  return path;
}

}  // namespace base

#endif
