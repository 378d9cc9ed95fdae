/*
 * Puts a low-level mouse hook in place, hands its events to a callback, and translates between
 * Windows mouse data and the portable rules. Windows calls a plain static procedure, which finds
 * its object through g_active; that pointer is set after a successful Install and cleared by
 * Remove. Right clicks sent from here carry a tag that ToMouseInput recognises when they come back
 * through the hook.
 */
#include "MouseHook.h"

namespace holdclick {

namespace {
MouseHook* g_active = nullptr;  // one hook per process: the tool has one window
}

// With a hook already in, the earlier callback stays and the new one is dropped. The installing
// thread must run a message loop, as Windows delivers the events through it.
bool MouseHook::Install(Decide decide) {
  if (m_hook) return true;
  m_decide = std::move(decide);
  m_hook = ::SetWindowsHookExW(WH_MOUSE_LL, &MouseHook::Procedure, ::GetModuleHandleW(nullptr), 0);
  if (m_hook) g_active = this;
  return m_hook != nullptr;
}

// May be called repeatedly; the destructor does so after an explicit removal.
void MouseHook::Remove() {
  if (!m_hook) return;
  ::UnhookWindowsHookEx(m_hook);
  m_hook = nullptr;
  if (g_active == this) g_active = nullptr;
}

LRESULT CALLBACK MouseHook::Procedure(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_active && g_active->m_decide) {
    const auto& info = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    // Copied before the callback runs, since a Remove during it would clear g_active.
    HHOOK hook = g_active->m_hook;
    if (g_active->m_decide(wParam, info)) return 1;
    return ::CallNextHookEx(hook, code, wParam, lParam);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

MouseInput ToMouseInput(WPARAM message, const MSLLHOOKSTRUCT& info, HWND tool) {
  MouseInput input;
  switch (message) {
    case WM_LBUTTONDOWN:
      input.action = MouseAction::LeftDown;
      break;
    case WM_LBUTTONUP:
      input.action = MouseAction::LeftUp;
      break;
    case WM_MOUSEMOVE:
      input.action = MouseAction::Move;
      break;
    default:
      input.action = MouseAction::Other;
      break;
  }
  input.at = {info.pt.x, info.pt.y};
  // Both tests count: the flag shows the event was injected, the tag that this tool did it.
  input.sentByTool = (info.flags & LLMHF_INJECTED) && info.dwExtraInfo == kToolInputTag;
  if (tool) {
    HWND under = ::WindowFromPoint(info.pt);
    // A child window counts as the tool through its root.
    input.onTool = under && (under == tool || ::GetAncestor(under, GA_ROOT) == tool);
  }
  return input;
}

void SendRightButton(Injection injection, Point at) {
  if (injection == Injection::None) return;
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  // The virtual desktop may start at a negative position: with left -1920 and width 3840, x = 0 is
  // offset 1920 and becomes 32768.
  const Point absolute = AbsoluteInputCoordinates(at, left, top, ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                                  ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = absolute.x;
  input.mi.dy = absolute.y;
  // Move and button travel in one event, so the button acts at the given point.
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK |
                     (injection == Injection::RightDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  input.mi.dwExtraInfo = kToolInputTag;
  ::SendInput(1, &input, sizeof(input));
}

}  // namespace holdclick
