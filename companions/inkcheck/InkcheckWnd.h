// Inkcheck's canvas: a full-screen window on one display that draws every stroke as the
// finger moves. Each touch contact draws in its own colour where the system reports
// contacts (WM_POINTER from Windows 8 on, WM_TOUCH on Windows 7); the mouse draws
// otherwise. Strokes go into an off-screen canvas, and a move copies only the new
// segment's pixels to the screen; a paint copies the canvas.
#pragma once

#include <memory>

#include "companions/common/FullScreenWindow.h"
#include "InkRules.h"
#include "framework/Button.h"

class CInkcheckWnd : public CFullScreenWindow {
 public:
  // display: the number shown in the caption (as the Monitor page counts displays).
  BOOL Create(int display, const RECT& rect);

  // Input as the message handlers get it, in client coordinates (the benchmark calls these too).
  void ContactDown(inkcheck::ContactId id, POINT at);
  void ContactMove(inkcheck::ContactId id, POINT at);
  void ContactUp(inkcheck::ContactId id, POINT at);
  void ClearCanvas();

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

  ~CInkcheckWnd() override;

 protected:
  void Draw(HDC dc, const RECT& client) override;

 private:
  LRESULT OnLeftButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnLeftButtonUp(WPARAM, LPARAM);
  LRESULT OnCaptureChanged(WPARAM, LPARAM);
  LRESULT OnPointerDown(WPARAM, LPARAM);
  LRESULT OnPointerUpdate(WPARAM, LPARAM);
  LRESULT OnPointerUp(WPARAM, LPARAM);
  bool TouchOrPenAt(WPARAM wParam, LPARAM lParam, POINT* at);
  LRESULT OnPointerCaptureChanged(WPARAM, LPARAM);
  LRESULT OnTouch(WPARAM, LPARAM);
  void OnClear();
  void OnClose();

  void DrawSegment(const inkcheck::Segment& segment);
  void DrawCaption(HDC dc);
  int LabelWidth(HDC dc, const wchar_t* key) const;

  inkcheck::StrokeBook m_strokes;
  inkcheck::CanvasLayout m_layout;
  int m_display = 0;
  bool m_pointerInput = false;  // the system reports contacts as WM_POINTER
  HDC m_canvas = nullptr;
  HBITMAP m_canvasBitmap = nullptr;
  HGDIOBJ m_canvasOld = nullptr;
  CButton m_clear;
  CButton m_close;
};
