// CButton: push buttons, check boxes, radio buttons and owner-drawn buttons.
#pragma once

#include "Wnd.h"

class CButton : public CWnd {
 public:
  BOOL Create(const std::wstring& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  // Sets this button's check mark only: checking an automatic radio button would also
  // clear the others of its group, so for that moment it is a plain radio button.
  static void SetCheckAlone(HWND button, int check);
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }

  // Owner-drawn buttons paint here; the parent's WM_DRAWITEM reaches it by reflection.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
