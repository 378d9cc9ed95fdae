// Texts of the language files with numbered blanks: "%1 of %2".
#pragma once

#include <string>
#include <vector>

namespace companion {

// `text` with every "%1".."%9" replaced by the value of that number (blank when there
// is none); "%%" gives one '%'.
std::wstring FillPlaceholders(const std::wstring& text, const std::vector<std::wstring>& values);

}  // namespace companion
