// How HtmlHelpW is found: the module registered as HTML Help's in-process server, else
// "hhctrl.ocx" by name; the function is its export with ordinal 15. Bound once and kept;
// a failure is remembered, so nothing is loaded again.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace help {

using HtmlHelpWFunction = HWND(WINAPI*)(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

constexpr wchar_t kHtmlHelpServerKey[] = L"CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr wchar_t kHtmlHelpModuleName[] = L"hhctrl.ocx";
constexpr int kHtmlHelpWOrdinal = 15;
// Longest usable module path, terminator included.
constexpr DWORD kServerPathCapacity = 260;

// Default value of root\subkey as a module path: a REG_EXPAND_SZ value expanded through the
// environment, a REG_SZ value as it stands; none when the key or value is missing, of
// another type, or (after expansion) does not fit kServerPathCapacity characters with its
// terminator.
std::optional<std::wstring> RegisteredServerPath(HKEY root, const wchar_t* subkey);

class HtmlHelpBinder {
 public:
  HtmlHelpBinder(HKEY root = HKEY_CLASSES_ROOT, std::wstring subkey = kHtmlHelpServerKey,
                 std::wstring fallbackModule = kHtmlHelpModuleName);

  // HtmlHelpW, bound at the first call; null when binding failed, now or before.
  HtmlHelpWFunction Function();

  // How often binding was tried (0 or 1) and the module that provides the function.
  int BindAttempts() const { return m_attempts; }
  HMODULE Module() const { return m_module; }

 private:
  void Bind();

  HKEY m_root;
  std::wstring m_subkey;
  std::wstring m_fallbackModule;
  int m_attempts = 0;
  HMODULE m_module = nullptr;
  HtmlHelpWFunction m_function = nullptr;
};

// The binder the program uses (registered HTML Help class, then "hhctrl.ocx").
HtmlHelpBinder& ProgramHtmlHelp();

}  // namespace help
