#include "Wnd.h"

#include <exception>
#include <unordered_map>

namespace {

std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

HINSTANCE resourceInstance = nullptr;
unsigned windowProcedureExceptions = 0;

bool IsReflectedMessage(UINT message) {
  switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

const MessageMap CWnd::messageMap{nullptr, {EndOfMessageMap()}};

HINSTANCE FrameworkResourceInstance() { return resourceInstance ? resourceInstance : ::GetModuleHandleW(nullptr); }

void SetFrameworkResourceInstance(HINSTANCE instance) { resourceInstance = instance; }

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (!m_hWnd) return;
  HWND hwnd = m_hWnd;
  bool owns = m_ownsWindow;
  // Messages must not reach a half-destroyed object: give the window back its own
  // procedure first, then destroy it if this object created it.
  if (m_superProc)
    UnsubclassWindow();
  else
    Detach();
  if (owns && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& map = PermanentMap();
  auto it = map.find(hwnd);
  return it == map.end() ? nullptr : it->second;
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
  m_hWnd = hwnd;
  PermanentMap()[hwnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd) {
    auto& map = PermanentMap();
    auto it = map.find(hwnd);
    if (it != map.end() && it->second == this) map.erase(it);
  }
  m_hWnd = nullptr;
  m_ownsWindow = false;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!::IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  m_superProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StandardWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(int id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, id);
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd && m_superProc &&
      ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CWnd::StandardWndProc))
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
  m_superProc = nullptr;
  return Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param) {
  if (m_hWnd) return FALSE;
  HWND hwnd = ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), FrameworkResourceInstance(), param);
  if (!hwnd || !SubclassWindow(hwnd)) {
    if (hwnd) ::DestroyWindow(hwnd);
    return FALSE;
  }
  m_ownsWindow = true;
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CWnd::StandardWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandlePermanent(hwnd);
  if (!wnd) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  // An exception never leaves a window procedure (it would have to cross the system's
  // own frames): the message counts as handled with result 0, silently.
  try {
    return Dispatch(wnd, hwnd, message, wParam, lParam);
  } catch (const std::exception&) {
    ++windowProcedureExceptions;
    return 0;
  }
}

unsigned CWnd::WindowProcedureExceptions() { return windowProcedureExceptions; }

LRESULT CWnd::Dispatch(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY && wnd->m_hWnd == hwnd) {
    wnd->UnsubclassWindow();
    wnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_superProc) return ::CallWindowProcW(m_superProc, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      *result = 0;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    LRESULT answer = 0;
    if (OnNotify(wParam, lParam, &answer)) {
      *result = answer;
      return TRUE;
    }
    return FALSE;
  }
  if (IsReflectedMessage(message)) {
    HWND child = nullptr;
    if (message == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (dis && dis->CtlType != ODT_MENU) child = dis->hwndItem;
    } else if (message == WM_DELETEITEM) {
      auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      if (dis) child = dis->hwndItem;
    } else if (message == WM_COMPAREITEM) {
      auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      if (cis) child = cis->hwndItem;
    } else if (message == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (mis && mis->CtlType != ODT_MENU) child = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
    } else {
      child = reinterpret_cast<HWND>(lParam);
    }
    CWnd* childWnd = FromHandlePermanent(child);
    if (childWnd && childWnd != this) {
      LRESULT answer = 0;
      if (childWnd->OnChildNotify(message, wParam, lParam, &answer)) {
        *result = answer;
        return TRUE;
      }
    }
  }
  const MessageMap* map = GetMessageMap();
  if (const MessageMapEntry* e = map ? map->Find(MessageMapEntry::Message, message, 0, 0) : nullptr) {
    *result = e->invoke(this, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control) {
    CWnd* child = FromHandlePermanent(control);
    LRESULT answer = 0;
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &answer)) return TRUE;
  }
  const MessageMap* map = GetMessageMap();
  if (!map) return FALSE;
  UINT code = HIWORD(wParam);
  UINT id = LOWORD(wParam);
  const MessageMapEntry* e = map->Find(MessageMapEntry::Command, WM_COMMAND, code, id);
  if (!e) e = map->Find(MessageMapEntry::CommandRange, WM_COMMAND, code, id);
  if (!e) return FALSE;
  e->invoke(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* child = FromHandlePermanent(header->hwndFrom);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
  const MessageMap* map = GetMessageMap();
  const MessageMapEntry* e =
      map ? map->Find(MessageMapEntry::Notify, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom)) : nullptr;
  if (!e) return FALSE;
  *result = e->invoke(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectToMap(message, wParam, lParam, result);
}

BOOL CWnd::ReflectToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const MessageMap* map = GetMessageMap();
  if (!map) return FALSE;
  auto* header = message == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam) : nullptr;
  const MessageMapEntry* e = header ? map->Find(MessageMapEntry::ReflectNotify, WM_NOTIFY, header->code, 0) : nullptr;
  if (!e) return FALSE;
  *result = e->invoke(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

std::wstring CWnd::GetWindowText() const {
  int length = ::GetWindowTextLengthW(m_hWnd);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  int copied = ::GetWindowTextW(m_hWnd, &text[0], static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring CWnd::GetDlgItemText(int id) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (!item) return std::wstring();
  int length = ::GetWindowTextLengthW(item);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  int copied = ::GetWindowTextW(item, &text[0], static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

void CWnd::ScreenToClient(RECT* rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }

void CWnd::ClientToScreen(RECT* rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = GetStyle();
  DWORD newStyle = (style & ~remove) | add;
  if (style == newStyle) return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
  if (swpFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

BOOL PreTranslateTree(MSG* msg) {
  for (HWND hwnd = msg->hwnd; hwnd;) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd))
      if (wnd->PreTranslateMessage(msg)) return TRUE;
    if (!::IsWindow(hwnd) || !(::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)) break;
    hwnd = ::GetParent(hwnd);
  }
  return FALSE;
}

void RunMessageLoop(const bool* stop) {
  MSG msg;
  while (!*stop) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!PreTranslateTree(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}
