// The program's registry key, HKLM "SOFTWARE\Zentra". The program never creates it: its
// existence is a setting in itself (the sound files and the split display are stored
// only where it exists). It is opened with full access around each use and closed again.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class ZentraKey {
 public:
  ZentraKey() {
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zentra", 0, KEY_ALL_ACCESS, &m_key) != ERROR_SUCCESS)
      m_key = nullptr;
  }
  ~ZentraKey() {
    if (m_key) ::RegCloseKey(m_key);
  }
  ZentraKey(const ZentraKey&) = delete;
  ZentraKey& operator=(const ZentraKey&) = delete;

  explicit operator bool() const { return m_key != nullptr; }

  // The status of reading a value into a 4-byte buffer (ERROR_MORE_DATA for longer data),
  // for a value whose presence is all that counts.
  LONG QueryDword(const wchar_t* name, DWORD* value) const {
    DWORD size = sizeof *value;
    return ::RegQueryValueExW(m_key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  }
  // A REG_DWORD value; none when it is absent or of another type or size (a REG_SZ's
  // bytes are no number).
  std::optional<DWORD> ReadDword(const wchar_t* name) const {
    DWORD type = REG_NONE, value = 0, size = sizeof value;
    if (::RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
      return std::nullopt;
    return value;
  }
  void SetDword(const wchar_t* name, DWORD value) const {
    ::RegSetValueExW(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  // REG_SZ, its size in bytes including the terminating zero.
  void SetString(const wchar_t* name, const std::wstring& text) const {
    ::RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }

 private:
  HKEY m_key = nullptr;
};
