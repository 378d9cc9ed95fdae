// CSliderCtrl: track bars.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "Wnd.h"

// A bound slider also ends the changes made with the keyboard (arrows, Page Up/Down,
// Home/End) or the mouse wheel for its parent as a mouse release ends a drag: with
// NM_RELEASEDCAPTURE, so that one handler writes every kind of change once. The track
// bar itself ends such a change only with TB_ENDTRACK while it handles the key-up (the
// wheel may end with none at all); the TB_ENDTRACKs of a mouse drag (at the button-up
// and at the loss of the capture) come outside a key-up or wheel and are left alone.
class CSliderCtrl : public CWnd {
 public:
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE) {
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
  }
  void SetRangeMin(int minimum, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, minimum); }
  void SetRangeMax(int maximum, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, maximum); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
  int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
  int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void NotifyChangeEnded();

  bool m_inKeyUpOrWheel = false;
  bool m_changeEnded = false;
};
