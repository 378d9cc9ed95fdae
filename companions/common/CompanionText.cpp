#include "CompanionText.h"

#include <windows.h>

#include "Placeholders.h"
#include "text/LanguageSelection.h"
#include "text/UiText.h"

namespace companion {

void ChooseLanguage() { ChooseStartupLanguage(); }

std::wstring Text(const wchar_t* section, const wchar_t* key, const std::vector<std::wstring>& values) {
  return FillPlaceholders(GetUiText(section, key), values);
}

std::wstring SharedText(const wchar_t* key, const std::vector<std::wstring>& values) {
  return Text(L"COMPANION", key, values);
}

namespace {

// A message box places itself on the primary display; a hook on this thread moves it
// onto the wanted one as it is first activated, before it is seen, and then goes.
struct MessagePlacement {
  HHOOK hook = nullptr;
  RECT display{};
};
thread_local MessagePlacement placement;

LRESULT CALLBACK PlaceMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = placement.hook;
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    RECT r{};
    ::GetWindowRect(box, &r);
    const RECT& d = placement.display;
    const int x = d.left + ((d.right - d.left) - (r.right - r.left)) / 2;
    const int y = d.top + ((d.bottom - d.top) - (r.bottom - r.top)) / 2;
    ::SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UnhookWindowsHookEx(hook);
    placement.hook = nullptr;
    return 0;
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void ShowMessage(const std::wstring& title, const std::wstring& text, const RECT* display) {
  if (display) {
    placement.display = *display;
    placement.hook = ::SetWindowsHookExW(WH_CBT, PlaceMessageBox, nullptr, ::GetCurrentThreadId());
  }
  ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
  if (placement.hook) ::UnhookWindowsHookEx(placement.hook);
  placement.hook = nullptr;
}

}  // namespace companion
