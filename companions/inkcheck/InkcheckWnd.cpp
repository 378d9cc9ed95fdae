#include "InkcheckWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "companions/common/CompanionText.h"
#include "companions/common/ExitCodes.h"

// Pointer input arrived with Windows 8; this program also runs on Windows 7, so the
// messages are named here and the one function is looked up at run time.
#ifndef WM_POINTERUPDATE
#define WM_POINTERUPDATE 0x0245
#define WM_POINTERDOWN 0x0246
#define WM_POINTERUP 0x0247
#define WM_POINTERCAPTURECHANGED 0x024C
#endif

namespace {

constexpr UINT kClearId = 100;
constexpr UINT kCloseId = 101;
constexpr const wchar_t* kSection = L"INKCHECK";

// POINTER_INPUT_TYPE values and pointer message flags (Windows 8).
constexpr DWORD kPointerTypeMouse = 4;
constexpr WORD kPointerFlagCanceled = 0x8000;

using GetPointerTypeFunction = BOOL(WINAPI*)(UINT32, DWORD*);

GetPointerTypeFunction PointerTypeFunction() {
  static const auto function = reinterpret_cast<GetPointerTypeFunction>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetPointerType")));
  return function;
}

// Mouse messages that the system made from a touch or a pen carry this signature: the
// contact itself already drew.
bool IsFromTouchOrPen() { return (static_cast<ULONG_PTR>(::GetMessageExtraInfo()) & 0xFFFFFF00) == 0xFF515700; }

inkcheck::Point ToPoint(POINT p) { return {p.x, p.y}; }

}  // namespace

const MessageMap CInkcheckWnd::messageMap{
    &CFullScreenWindow::messageMap,
    {OnMessageEntry(WM_LBUTTONDOWN, &CInkcheckWnd::OnLeftButtonDown),
     OnMessageEntry(WM_MOUSEMOVE, &CInkcheckWnd::OnMouseMove),
     OnMessageEntry(WM_LBUTTONUP, &CInkcheckWnd::OnLeftButtonUp),
     OnMessageEntry(WM_CAPTURECHANGED, &CInkcheckWnd::OnCaptureChanged),
     OnMessageEntry(WM_POINTERDOWN, &CInkcheckWnd::OnPointerDown),
     OnMessageEntry(WM_POINTERUPDATE, &CInkcheckWnd::OnPointerUpdate),
     OnMessageEntry(WM_POINTERUP, &CInkcheckWnd::OnPointerUp),
     OnMessageEntry(WM_POINTERCAPTURECHANGED, &CInkcheckWnd::OnPointerCaptureChanged),
     OnMessageEntry(WM_TOUCH, &CInkcheckWnd::OnTouch), OnCommandEntry(BN_CLICKED, kClearId, &CInkcheckWnd::OnClear),
     OnCommandEntry(BN_CLICKED, kCloseId, &CInkcheckWnd::OnClose), EndOfMessageMap()}};

CInkcheckWnd::~CInkcheckWnd() {
  if (m_canvas) {
    ::SelectObject(m_canvas, m_canvasOld);
    ::DeleteDC(m_canvas);
  }
  if (m_canvasBitmap) ::DeleteObject(m_canvasBitmap);
}

BOOL CInkcheckWnd::Create(int display, const RECT& rect) {
  m_display = display;
  // A press and hold is a right click on touch screens: here it is part of drawing.
  m_rightClickEnds = false;
  if (!CFullScreenWindow::Create(companion::Text(kSection, L"TITLE"), rect)) return FALSE;

  RECT client;
  GetClientRect(&client);
  HDC screen = GetDC();
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  m_canvas = ::CreateCompatibleDC(screen);
  m_canvasBitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(screen);
  if (!m_canvas || !m_canvasBitmap) return FALSE;
  m_canvasOld = ::SelectObject(m_canvas, m_canvasBitmap);
  m_layout = inkcheck::LayoutCanvas({0, 0, client.right, client.bottom}, dpi,
                                    std::max(LabelWidth(m_canvas, L"CLEAR"), LabelWidth(m_canvas, L"CLOSE")));

  const auto place = [](const inkcheck::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; };
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  m_clear.Create(companion::Text(kSection, L"CLEAR"), style, place(m_layout.clearButton), this, kClearId);
  m_close.Create(companion::Text(kSection, L"CLOSE"), style, place(m_layout.closeButton), this, kCloseId);
  m_clear.SetFont(m_textFont);
  m_close.SetFont(m_textFont);

  // Contacts as contacts: pointer messages where the system has them (they come
  // unasked), else touch messages, which must be asked for.
  m_pointerInput = PointerTypeFunction() != nullptr;
  if (!m_pointerInput) ::RegisterTouchWindow(m_hWnd, 0);
  ClearCanvas();
  return TRUE;
}

int CInkcheckWnd::LabelWidth(HDC dc, const wchar_t* key) const {
  const std::wstring label = companion::Text(kSection, key);
  HGDIOBJ old = ::SelectObject(dc, m_textFont);
  SIZE size = {};
  ::GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
  ::SelectObject(dc, old);
  return size.cx;
}

void CInkcheckWnd::ClearCanvas() {
  RECT client;
  GetClientRect(&client);
  ::FillRect(m_canvas, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  DrawCaption(m_canvas);
  Invalidate(FALSE);
}

void CInkcheckWnd::DrawCaption(HDC dc) {
  const auto& c = m_layout.caption;
  RECT box = {c.left, c.top, c.right, c.bottom};
  const std::wstring caption =
      companion::Text(kSection, L"DISPLAY", {std::to_wstring(m_display)}) + L"\n" + companion::Text(kSection, L"HINT");
  HGDIOBJ old = ::SelectObject(dc, m_textFont);
  ::SetTextColor(dc, RGB(90, 90, 90));
  ::SetBkMode(dc, TRANSPARENT);
  // A long hint wraps below the box rather than being cut.
  ::DrawTextW(dc, caption.c_str(), -1, &box, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
  ::SelectObject(dc, old);
}

void CInkcheckWnd::Draw(HDC dc, const RECT& client) {
  ::BitBlt(dc, 0, 0, client.right, client.bottom, m_canvas, 0, 0, SRCCOPY);
}

void CInkcheckWnd::DrawSegment(const inkcheck::Segment& segment) {
  HPEN pen = ::CreatePen(PS_SOLID, m_layout.penWidth, segment.colour);
  HGDIOBJ old = ::SelectObject(m_canvas, pen);
  ::MoveToEx(m_canvas, segment.from.x, segment.from.y, nullptr);
  // A segment of no length still leaves its round dot.
  ::LineTo(m_canvas, segment.to.x + (segment.from == segment.to ? 1 : 0), segment.to.y);
  ::SelectObject(m_canvas, old);
  ::DeleteObject(pen);
  // Only the segment's own pixels go to the screen.
  const inkcheck::Rect r = inkcheck::SegmentBounds(segment, m_layout.penWidth);
  HDC screen = GetDC();
  ::BitBlt(screen, r.left, r.top, r.width(), r.height(), m_canvas, r.left, r.top, SRCCOPY);
  ReleaseDC(screen);
}

void CInkcheckWnd::ContactDown(inkcheck::ContactId id, POINT at) {
  if (auto segment = m_strokes.Down(id, ToPoint(at))) DrawSegment(*segment);
}

void CInkcheckWnd::ContactMove(inkcheck::ContactId id, POINT at) {
  if (auto segment = m_strokes.Move(id, ToPoint(at))) DrawSegment(*segment);
}

void CInkcheckWnd::ContactUp(inkcheck::ContactId id, POINT at) {
  if (auto segment = m_strokes.Up(id, ToPoint(at))) DrawSegment(*segment);
}

LRESULT CInkcheckWnd::OnLeftButtonDown(WPARAM, LPARAM lParam) {
  if (IsFromTouchOrPen()) return 0;
  ::SetCapture(m_hWnd);
  ContactDown(inkcheck::kMouseContact, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return 0;
}

LRESULT CInkcheckWnd::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!IsFromTouchOrPen()) ContactMove(inkcheck::kMouseContact, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return 0;
}

LRESULT CInkcheckWnd::OnLeftButtonUp(WPARAM, LPARAM lParam) {
  if (IsFromTouchOrPen()) return 0;
  ContactUp(inkcheck::kMouseContact, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  return 0;
}

LRESULT CInkcheckWnd::OnCaptureChanged(WPARAM, LPARAM) {
  m_strokes.Cancel(inkcheck::kMouseContact);
  return 0;
}

bool CInkcheckWnd::TouchOrPenAt(WPARAM wParam, LPARAM lParam, POINT* at) {
  DWORD type = 0;
  const auto getType = PointerTypeFunction();
  // The mouse as a pointer (only when a program asked for it) goes on as mouse messages.
  if (!getType || !getType(LOWORD(wParam), &type) || type == kPointerTypeMouse) return false;
  *at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
  ScreenToClient(at);
  return true;
}

// Handled pointer messages return 0 and so make no mouse messages of their own.
LRESULT CInkcheckWnd::OnPointerDown(WPARAM wParam, LPARAM lParam) {
  POINT at;
  if (!TouchOrPenAt(wParam, lParam, &at)) return DefWindowProc(WM_POINTERDOWN, wParam, lParam);
  ContactDown(LOWORD(wParam), at);
  return 0;
}

LRESULT CInkcheckWnd::OnPointerUpdate(WPARAM wParam, LPARAM lParam) {
  POINT at;
  if (!TouchOrPenAt(wParam, lParam, &at)) return DefWindowProc(WM_POINTERUPDATE, wParam, lParam);
  ContactMove(LOWORD(wParam), at);  // a hovering pen is not down: nothing drawn
  return 0;
}

LRESULT CInkcheckWnd::OnPointerUp(WPARAM wParam, LPARAM lParam) {
  POINT at;
  if (!TouchOrPenAt(wParam, lParam, &at)) return DefWindowProc(WM_POINTERUP, wParam, lParam);
  if (HIWORD(wParam) & kPointerFlagCanceled)
    m_strokes.Cancel(LOWORD(wParam));
  else
    ContactUp(LOWORD(wParam), at);
  return 0;
}

LRESULT CInkcheckWnd::OnPointerCaptureChanged(WPARAM wParam, LPARAM) {
  m_strokes.Cancel(LOWORD(wParam));
  return 0;
}

LRESULT CInkcheckWnd::OnTouch(WPARAM wParam, LPARAM lParam) {
  const UINT count = LOWORD(wParam);
  HTOUCHINPUT handle = reinterpret_cast<HTOUCHINPUT>(lParam);
  std::unique_ptr<TOUCHINPUT[]> inputs(new TOUCHINPUT[count ? count : 1]);
  if (count && ::GetTouchInputInfo(handle, count, inputs.get(), sizeof(TOUCHINPUT))) {
    for (UINT i = 0; i < count; ++i) {
      const TOUCHINPUT& t = inputs[i];
      // Hundredths of a pixel, on the screen.
      POINT at = {TOUCH_COORD_TO_PIXEL(t.x), TOUCH_COORD_TO_PIXEL(t.y)};
      ScreenToClient(&at);
      if (t.dwFlags & TOUCHEVENTF_DOWN)
        ContactDown(t.dwID, at);
      else if (t.dwFlags & TOUCHEVENTF_UP)
        ContactUp(t.dwID, at);
      else if (t.dwFlags & TOUCHEVENTF_MOVE)
        ContactMove(t.dwID, at);
    }
  }
  ::CloseTouchInputHandle(handle);
  return 0;
}

void CInkcheckWnd::OnClear() { ClearCanvas(); }

void CInkcheckWnd::OnClose() { Finish(companion::kExitDone); }
