#include "Button.h"

BOOL CButton::Create(const std::wstring& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, L"BUTTON", caption.c_str(), style, rect, parent, id);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (ReflectToMap(message, wParam, lParam, result)) return TRUE;
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return FALSE;
}

void CButton::SetCheckAlone(HWND button, int check) {
  const LONG_PTR style = ::GetWindowLongPtrW(button, GWL_STYLE);
  const bool autoRadio = (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
  if (autoRadio) ::SetWindowLongPtrW(button, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_RADIOBUTTON);
  ::SendMessageW(button, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  if (autoRadio) {
    const LONG_PTR now = ::GetWindowLongPtrW(button, GWL_STYLE);
    ::SetWindowLongPtrW(button, GWL_STYLE, (now & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_AUTORADIOBUTTON);
  }
}
