/*
 * Runs the tool's small window and joins the click rules to the mouse hook. A left release on the
 * window toggles the rules and installs or removes the hook to match. While the hook is in, it
 * passes mouse events to OnHookEvent, which asks the rules for a reaction, answers at once whether
 * to swallow the event, and posts the right-button work back to the window. The posted messages
 * then send the input and take the hook out. Painting reads its armed state from the same rules
 * object, so a change of phase needs a repaint to show.
 */
#include "HoldclickWnd.h"

#include "RightClickPicture.h"
#include "framework/Gdi.h"
#include "companions/common/CompanionText.h"
#include "text/UiFont.h"

namespace {

// Posted by the hook to the window: the injection happens outside the hook procedure,
// which must return quickly.
constexpr UINT WM_HOLDCLICK_INJECT = WM_APP + 1;  // wParam Injection, lParam the point
constexpr UINT WM_HOLDCLICK_CLICK_DONE = WM_APP + 2;

constexpr const wchar_t* kSection = L"HOLDCLICK";

// Converts a length given for 96 dpi to the screen's own: at 144 dpi, 64 becomes 64 * 144 / 96 =
// 96 pixels. Without a usable dpi the length stays as it is.
int Scaled(int pixelsAt96) {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  return ::MulDiv(pixelsAt96, dpi > 0 ? dpi : 96, 96);
}

std::wstring HintText(bool armed) { return companion::Text(kSection, armed ? L"ARMED" : L"HINT"); }

}  // namespace

const MessageMap CHoldclickWnd::messageMap{
    &CWnd::messageMap,
    {OnMessageEntry(WM_PAINT, &CHoldclickWnd::OnPaint),
     OnMessageEntry(WM_ERASEBKGND, &CHoldclickWnd::OnEraseBackground),
     OnMessageEntry(WM_LBUTTONUP, &CHoldclickWnd::OnLeftButtonUp),
     OnMessageEntry(WM_MOUSEACTIVATE, &CHoldclickWnd::OnMouseActivate),
     OnMessageEntry(WM_KEYDOWN, &CHoldclickWnd::OnKeyDown), OnMessageEntry(WM_DESTROY, &CHoldclickWnd::OnDestroy),
     OnMessageEntry(WM_HOLDCLICK_INJECT, &CHoldclickWnd::OnInject),
     OnMessageEntry(WM_HOLDCLICK_CLICK_DONE, &CHoldclickWnd::OnClickDone), EndOfMessageMap()}};

BOOL CHoldclickWnd::Create() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = FrameworkResourceInstance();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_HAND);
  wc.lpszClassName = kClassName;
  // A class left from an earlier registration will do, so only other errors stop the start.
  if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return FALSE;

  // The picture is finger-sized (about 17 mm); the hint sits beside it.
  m_pictureSize = Scaled(64);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  // This is the client area, three picture widths by one; the call below grows it by caption and
  // borders, which can make left and top negative. Width and height are therefore taken as
  // differences.
  RECT frame = {0, 0, m_pictureSize * 3, m_pictureSize};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  RECT work = {};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int margin = Scaled(16);
  // Top right corner of the work area, one margin in from both edges.
  const RECT place = {work.right - width - margin, work.top + margin, work.right - margin, work.top + margin + height};
  const std::wstring title = companion::Text(kSection, L"TITLE");
  if (!CreateEx(exStyle, kClassName, title.c_str(), style, place, nullptr, 0)) return FALSE;
  // Shown without activation, so the program in use keeps the focus from the start.
  ShowWindow(SW_SHOWNOACTIVATE);
  UpdateWindow();
  return TRUE;
}

LRESULT CHoldclickWnd::OnEraseBackground(WPARAM, LPARAM) { return 1; }  // OnPaint fills it all

LRESULT CHoldclickWnd::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  const bool armed = m_rules.armed();
  RECT picture = {0, 0, m_pictureSize, client.bottom};
  holdclick::DrawRightClickPicture(dc, picture, armed);
  // The hint's part is filled in the picture's background colour, so the two halves together cover
  // the client area that was left unerased.
  RECT text = {m_pictureSize, 0, client.right, client.bottom};
  HBRUSH back = ::CreateSolidBrush(holdclick::PictureBackground(armed));
  ::FillRect(dc, &text, back);
  ::DeleteObject(back);
  ::InflateRect(&text, -m_pictureSize / 16, -m_pictureSize / 16);
  HGDIOBJ oldFont = ::SelectObject(dc, UiFont ? UiFont : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(20, 20, 20));
  const std::wstring hint = HintText(armed);
  ::DrawTextW(dc, hint.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SelectObject(dc, oldFont);
  return 0;
}

// Refuses activation but lets the click through, so OnLeftButtonUp still gets it.
LRESULT CHoldclickWnd::OnMouseActivate(WPARAM, LPARAM) { return MA_NOACTIVATE; }

LRESULT CHoldclickWnd::OnLeftButtonUp(WPARAM, LPARAM) {
  m_rules.ToggleFromTool();
  if (m_rules.armed()) {
    // Install returns true at once when the hook is already in, as when a right press is under
    // way. If it fails, the rules go back to idle, since no press could ever reach them.
    if (!m_hook.Install([this](WPARAM message, const MSLLHOOKSTRUCT& event) { return OnHookEvent(message, event); }))
      m_rules.Disarm();
  } else {
    m_hook.Remove();
  }
  ShowState();
  return 0;
}

// Runs inside the hook procedure. The injection is posted before the done message, so the right
// release is sent before the hook is removed.
bool CHoldclickWnd::OnHookEvent(WPARAM message, const MSLLHOOKSTRUCT& event) {
  const holdclick::Reaction reaction = m_rules.OnMouse(holdclick::ToMouseInput(message, event, m_hWnd));
  if (reaction.inject != holdclick::Injection::None)
    PostMessage(WM_HOLDCLICK_INJECT, static_cast<WPARAM>(reaction.inject),
                MAKELPARAM(static_cast<SHORT>(reaction.at.x), static_cast<SHORT>(reaction.at.y)));
  if (reaction.disarmed) PostMessage(WM_HOLDCLICK_CLICK_DONE);
  return reaction.swallow;
}

LRESULT CHoldclickWnd::OnInject(WPARAM wParam, LPARAM lParam) {
  // The casts to SHORT restore the sign, needed for monitors left of or above the primary one: x =
  // -200 travels as 0xFF38 and comes back as -200.
  const holdclick::Point at = {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  holdclick::SendRightButton(static_cast<holdclick::Injection>(wParam), at);
  return 0;
}

// The phase is checked again because a touch on the tool may have armed it while this message was
// waiting; the hook must then stay.
LRESULT CHoldclickWnd::OnClickDone(WPARAM, LPARAM) {
  // The rules are idle again; the right release was posted before this.
  if (!m_rules.armed()) m_hook.Remove();
  ShowState();
  return 0;
}

LRESULT CHoldclickWnd::OnKeyDown(WPARAM wParam, LPARAM) {
  if (wParam == VK_ESCAPE) DestroyWindow();
  return 0;
}

LRESULT CHoldclickWnd::OnDestroy(WPARAM, LPARAM) {
  // Also reached when another process sends WM_DESTROY without destroying the window:
  // the hook goes and the message loop ends, and with it the process.
  m_hook.Remove();
  m_rules.Disarm();
  ::PostQuitMessage(0);
  return 0;
}

void CHoldclickWnd::ShowState() { Invalidate(FALSE); }
