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
  int BindAttempts() const { return attempts_; }
  HMODULE Module() const { return module_; }

 private:
  void Bind();

  HKEY root_;
  std::wstring subkey_;
  std::wstring fallbackModule_;
  int attempts_ = 0;
  HMODULE module_ = nullptr;
  HtmlHelpWFunction function_ = nullptr;
};

// The binder the program uses (registered HTML Help class, then "hhctrl.ocx").
HtmlHelpBinder& ProgramHtmlHelp();

}  // namespace help
