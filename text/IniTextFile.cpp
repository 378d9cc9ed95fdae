#include "text/IniTextFile.h"

#include <utility>

IniTextFile::IniTextFile(std::wstring path) : m_path(std::move(path)) {}

std::wstring IniTextFile::GetString(const std::wstring& section, const std::wstring& key,
                                    const std::wstring& def) const {
  // One character more than the longest value for the terminating null: longer values
  // (and a longer default) come back cut to kMaxValueLength characters.
  std::wstring buffer(kMaxValueLength + 1, L'\0');
  DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), &buffer[0],
                                          static_cast<DWORD>(buffer.size()), m_path.c_str());
  if (length > static_cast<DWORD>(kMaxValueLength)) length = kMaxValueLength;
  buffer.resize(length);
  return buffer;
}

BOOL IniTextFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const {
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), m_path.c_str());
}

BOOL IniTextFile::GetKeyNames(const std::wstring& section, std::vector<std::wstring>& list) const {
  list.clear();
  std::wstring buffer(kKeyNamesBufferLength, L'\0');
  // A null key asks for the section's key names, each ended by a null, the list by two.
  DWORD length = GetPrivateProfileStringW(section.c_str(), nullptr, L"", &buffer[0], static_cast<DWORD>(buffer.size()),
                                          m_path.c_str());
  if (length > buffer.size()) length = static_cast<DWORD>(buffer.size());
  size_t start = 0;
  while (start < length) {
    size_t end = buffer.find(L'\0', start);
    if (end == std::wstring::npos || end > length) end = length;
    if (end == start) break;  // the list's closing null
    list.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  return list.empty() ? FALSE : TRUE;
}
