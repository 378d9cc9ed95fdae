// A fresh directory under the system's temporary directory, removed with its files at the end.
#pragma once

#include <windows.h>

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Directory path ending with a backslash.
  const std::wstring& Path() const { return path_; }
  std::wstring File(const std::wstring& name) const { return path_ + name; }

 private:
  std::wstring path_;
};

// Writes text as UTF-16LE with a byte-order mark (how the language files are stored).
void WriteUtf16File(const std::wstring& path, const std::wstring& text);
// Writes bytes as they are (ANSI files).
void WriteBytes(const std::wstring& path, const std::string& bytes);
// Whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
