#include "CommandLine.h"

namespace companion {

std::vector<std::wstring> ArgumentsOf(const std::wstring& rawLine) {
  std::vector<std::wstring> words;
  std::wstring word;
  bool inWord = false, quoted = false;
  for (wchar_t c : rawLine) {
    if (c == L'"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == L' ' || c == L'\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  if (!words.empty() && (words.front().empty() || words.front()[0] != L'-')) words.erase(words.begin());
  return words;
}

std::optional<int> ParseDecimal(const std::wstring& text, size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return value;
}

std::optional<int> ParseDisplayArgument(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 1 || arguments[0].size() < 2 || arguments[0][0] != L'-') return std::nullopt;
  return ParseDecimal(arguments[0].substr(1), 2);
}

}  // namespace companion
