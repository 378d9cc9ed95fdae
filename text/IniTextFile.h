// Access to one private-profile (INI) file: "language.ini" and the language text files.
// Every call reads or writes the file anew through the system's private-profile functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class IniTextFile {
 public:
  // Longest value GetString returns; longer values are cut.
  static constexpr int kMaxValueLength = 4095;
  // Characters of key names GetKeyNames reads, each name with its terminating null.
  static constexpr int kKeyNamesBufferLength = 16384;

  explicit IniTextFile(std::wstring path);

  const std::wstring& Path() const { return m_path; }

  // The key's value, at most kMaxValueLength characters; def when the file, the section or
  // the key is missing.
  std::wstring GetString(const std::wstring& section, const std::wstring& key, const std::wstring& def = L"") const;

  // Writes the key; the file, the section and the key are created as needed.
  BOOL WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const;

  // Empties list, then appends the section's key names in file order. TRUE when the list
  // holds at least one name.
  BOOL GetKeyNames(const std::wstring& section, std::vector<std::wstring>& list) const;

 private:
  std::wstring m_path;
};
