#include "FullScreenWindow.h"

#include "CompanionText.h"
#include "ExitCodes.h"

namespace {

const wchar_t kWindowClass[] = L"ZentrovaCompanionWindow";
constexpr UINT_PTR kConfirmationTimer = 1;
// Long enough to read two words, short enough not to be waited for.
constexpr UINT kConfirmationMilliseconds = 1500;

bool RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;  // replaced by the framework's procedure at creation
    wc.hInstance = FrameworkResourceInstance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    return ::RegisterClassW(&wc) != 0;
  }();
  return registered;
}

void CreateFace(CFont& font, int pixelHeight, int weight) {
  LOGFONTW face{};
  face.lfHeight = -pixelHeight;
  face.lfWeight = weight;
  face.lfCharSet = DEFAULT_CHARSET;
  face.lfQuality = ANTIALIASED_QUALITY;
  wcscpy(face.lfFaceName, L"Tahoma");
  font.CreateFontIndirect(&face);
}

}  // namespace

const MessageMap CFullScreenWindow::messageMap{&CWnd::messageMap,
                                               {
                                                   OnMessageEntry(WM_PAINT, &CFullScreenWindow::OnPaint),
                                                   OnMessageEntry(WM_ERASEBKGND, &CFullScreenWindow::OnEraseBackground),
                                                   OnMessageEntry(WM_RBUTTONUP, &CFullScreenWindow::OnRightButtonUp),
                                                   OnMessageEntry(WM_DESTROY, &CFullScreenWindow::OnDestroy),
                                                   OnMessageEntry(WM_TIMER, &CFullScreenWindow::OnTimer),
                                               }};

BOOL CFullScreenWindow::Create(const std::wstring& title, const RECT& rect) {
  if (!RegisterWindowClass()) return FALSE;
  m_title = title;
  const int height = rect.bottom - rect.top;
  CreateFace(m_textFont, height / 30 > 14 ? height / 30 : 14, FW_NORMAL);
  CreateFace(m_largeFont, height / 4 > 40 ? height / 4 : 40, FW_BOLD);
  if (!CreateEx(WS_EX_TOPMOST, kWindowClass, title.c_str(), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0))
    return FALSE;
  SetForegroundWindow();
  SetFocus();
  return TRUE;
}

void CFullScreenWindow::FinishWrite(companion::WriteResult written, const wchar_t* unacknowledgedKey) {
  if (written == companion::WriteResult::Written) {
    m_exitCode = companion::kExitDone;
    m_confirming = true;
    // The confirmation has the window to itself: a program's controls go.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      ::ShowWindow(child, SW_HIDE);
    Invalidate(FALSE);
    if (!::SetTimer(m_hWnd, kConfirmationTimer, kConfirmationMilliseconds, nullptr)) Finish(companion::kExitDone);
    return;
  }
  RECT display;
  GetWindowRect(&display);
  ShowWindow(SW_HIDE);
  companion::ShowMessage(m_title, companion::SharedText(companion::FailureTextKey(written, unacknowledgedKey)),
                         &display);
  Finish(companion::kExitControllerError);
}

void CFullScreenWindow::FinishUnchanged() {
  m_confirmationKey = L"UNCHANGED";
  FinishWrite(companion::WriteResult::Written, L"");
}

BOOL CFullScreenWindow::PreTranslateMessage(MSG* msg) {
  if (m_confirming) {
    // The write is done: nothing is left to choose or cancel.
    const UINT m = msg->message;
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
  }
  if (msg->message != WM_KEYDOWN) return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    OnEscape();
    return TRUE;
  }
  if (msg->wParam == VK_RETURN) {
    const LRESULT code = ::SendMessageW(msg->hwnd, WM_GETDLGCODE, 0, 0);
    if (msg->hwnd != m_hWnd && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
      ::SendMessageW(msg->hwnd, BM_CLICK, 0, 0);
    else
      OnEnter();
    return TRUE;
  }
  return FALSE;
}

void CFullScreenWindow::Finish(int exitCode) {
  m_exitCode = exitCode;
  DestroyWindow();
}

void CFullScreenWindow::OnEscape() { Finish(companion::kExitCancelled); }

void CFullScreenWindow::DrawCentred(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour,
                                    bool opaque) {
  HGDIOBJ old = ::SelectObject(dc, font);
  ::SetTextColor(dc, colour);
  ::SetBkColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
  RECT measured = box;
  ::DrawTextW(dc, text.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  const int height = measured.bottom - measured.top;
  box.top += ((box.bottom - box.top) - height) / 2;
  ::DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_WORDBREAK);
  ::SelectObject(dc, old);
}

LRESULT CFullScreenWindow::OnPaint(WPARAM, LPARAM) {
  CPaintDC paint(this);
  RECT client;
  GetClientRect(&client);
  // Drawn off screen and copied at once: no flicker while a target moves.
  HDC memory = ::CreateCompatibleDC(paint);
  HBITMAP bitmap = ::CreateCompatibleBitmap(paint, client.right, client.bottom);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::FillRect(memory, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  if (m_confirming)
    DrawCentred(memory, companion::SharedText(m_confirmationKey), client, m_textFont, RGB(0, 110, 0));
  else
    Draw(memory, client);
  ::BitBlt(paint, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  return 0;
}

LRESULT CFullScreenWindow::OnRightButtonUp(WPARAM, LPARAM) {
  if (m_rightClickEnds) OnEscape();
  return 0;
}

LRESULT CFullScreenWindow::OnTimer(WPARAM timer, LPARAM) {
  if (timer != kConfirmationTimer) return 0;
  ::KillTimer(m_hWnd, kConfirmationTimer);
  Finish(companion::kExitDone);
  return 0;
}

LRESULT CFullScreenWindow::OnDestroy(WPARAM, LPARAM) {
  ::PostQuitMessage(m_exitCode);
  return 0;
}
