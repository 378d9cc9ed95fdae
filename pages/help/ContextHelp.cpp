#include "pages/help/ContextHelp.h"

#include "controller/ProgramPath.h"
#include "pages/help/HtmlHelpBinding.h"
#include "text/LanguageSelection.h"

namespace help {

namespace {
constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
}

std::optional<std::wstring> RegisteredServerPath(HKEY root, const wchar_t* subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  // One character more than a usable path holds, so a terminator can always be added.
  wchar_t value[kServerPathCapacity + 1] = {};
  DWORD type = 0;
  DWORD bytes = kServerPathCapacity * sizeof(wchar_t);
  LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;  // missing, or longer than a path may be
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;

  size_t length = bytes / sizeof(wchar_t);
  while (length > 0 && value[length - 1] == L'\0') --length;
  if (length + 1 > kServerPathCapacity) return std::nullopt;
  value[length] = L'\0';
  std::wstring path(value, length);
  if (path.find(L'\0') != std::wstring::npos) path.resize(path.find(L'\0'));

  if (type == REG_EXPAND_SZ) {
    wchar_t expanded[kServerPathCapacity] = {};
    DWORD needed = ExpandEnvironmentStringsW(path.c_str(), expanded, kServerPathCapacity);
    if (needed == 0 || needed > kServerPathCapacity) return std::nullopt;
    path = expanded;
  }
  if (path.empty()) return std::nullopt;
  return path;
}

HtmlHelpBinder::HtmlHelpBinder(HKEY root, std::wstring subkey, std::wstring fallbackModule)
    : m_root(root), m_subkey(std::move(subkey)), m_fallbackModule(std::move(fallbackModule)) {}

HtmlHelpWFunction HtmlHelpBinder::Function() {
  if (m_attempts == 0) Bind();
  return m_function;
}

void HtmlHelpBinder::Bind() {
  ++m_attempts;
  HMODULE module = nullptr;
  if (auto path = RegisteredServerPath(m_root, m_subkey.c_str())) module = LoadLibraryW(path->c_str());
  if (!module) module = LoadLibraryW(m_fallbackModule.c_str());
  if (!module) return;
  auto function = reinterpret_cast<HtmlHelpWFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kHtmlHelpWOrdinal))));
  if (!function) {
    FreeLibrary(module);
    return;
  }
  m_module = module;
  m_function = function;
}

HtmlHelpBinder& ProgramHtmlHelp() {
  static HtmlHelpBinder binder;
  return binder;
}

}  // namespace help

HWND OpenHelpTopic(HWND window, const wchar_t* topic) {
  help::HtmlHelpWFunction htmlHelp = help::ProgramHtmlHelp().Function();
  if (!htmlHelp) return nullptr;
  std::wstring reference = HelpReference(ProgramDirectory().value_or(std::wstring()), CurrentLanguageId, topic);
  return htmlHelp(window, reference.c_str(), help::kDisplayTopic, 0);
}

bool OpenHelpOnF1(const MSG* msg, HWND window, const wchar_t* topic) {
  if (!msg || !IsHelpKey(msg->message, static_cast<uintptr_t>(msg->wParam))) return false;
  OpenHelpTopic(window, topic);
  return true;
}
