// A fresh directory under the system's temporary directory, removed with its files at the
// end, and the ways the text tests write and read their files.
#pragma once

#include <windows.h>

#include <string>

#include "TestProcess.h"

class TempDir {
 public:
  // Directory path ending with a backslash.
  const std::wstring& Path() const { return m_path; }
  std::wstring File(const std::wstring& name) const { return m_path + name; }

 private:
  TempDirectory m_directory;
  std::wstring m_path = m_directory.Path() + L"\\";
};

// Writes text as UTF-16LE with a byte-order mark (how the language files are stored).
void WriteUtf16File(const std::wstring& path, const std::wstring& text);
// Writes bytes as they are (ANSI files).
void WriteBytes(const std::wstring& path, const std::string& bytes);
// Whole file as bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::wstring& path) { return ReadFileBytes(path); }
bool FileExists(const std::wstring& path);
