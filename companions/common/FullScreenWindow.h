// The window of a companion program: fills one display, stays on top, paints through
// Draw (double-buffered) and ends on Esc, from any of its controls, and on a right-click
// where the program allows it. Its destruction ends the program's message loop; the
// program's exit code is the one given to Finish (Esc: cancelled).
#pragma once

#include <string>

#include "ControllerWrites.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

class CFullScreenWindow : public CWnd {
 public:
  // Creates the window over `rect` (screen coordinates), shown, in front and with the
  // keyboard focus.
  BOOL Create(const std::wstring& title, const RECT& rect);
  int ExitCode() const { return m_exitCode; }

  BOOL PreTranslateMessage(MSG* msg) override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  // Records the exit code and destroys the window.
  void Finish(int exitCode);
  // Ends the program after a controller write: done, after the confirmation has been shown
  // for a moment (input is not taken meanwhile), or a message on this window's display,
  // titled as the window (the shared text `unacknowledgedKey` for a word the controller did
  // not take, else the read-back one), and the controller-error exit code.
  void FinishWrite(companion::WriteResult written, const wchar_t* unacknowledgedKey);
  // Ends the program as after a write, saying the controller already holds what was asked.
  void FinishUnchanged();
  bool Confirming() const { return m_confirming; }
  // Paints the client area, already cleared to the background colour.
  virtual void Draw(HDC dc, const RECT& client) = 0;
  virtual void OnEscape();
  // Enter: a focused push button is clicked, as in a dialog; otherwise this.
  virtual void OnEnter() {}
  bool m_rightClickEnds = true;

  // Fonts scaled to the display: text lines, and the large face of a heading.
  CFont m_textFont;
  CFont m_largeFont;
  // A text centred in `box` with `font`, in `colour`, broken into lines as needed; on
  // the background colour when `opaque` (over a drawing).
  static void DrawCentred(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour, bool opaque = false);

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnRightButtonUp(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);

  int m_exitCode = 1;
  bool m_confirming = false;
  const wchar_t* m_confirmationKey = L"SAVED";
  std::wstring m_title;
};
