#include "Placeholders.h"

namespace companion {

std::wstring FillPlaceholders(const std::wstring& text, const std::vector<std::wstring>& values) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
    if (text[i] == L'%' && next >= L'1' && next <= L'9') {
      const size_t n = static_cast<size_t>(next - L'1');
      if (n < values.size()) out += values[n];
      ++i;
    } else if (text[i] == L'%' && next == L'%') {
      out += L'%';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace companion
