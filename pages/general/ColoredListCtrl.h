// The controller list: a report-mode list view that draws the current controller's row
// itself, in its own colours, from an index the owning page sets (SelectedRow). The
// list-view's own selection plays no part in the highlight, so a rebuilt list keeps
// showing the current row although its new rows carry no selection state.
#pragma once

#include "framework/Framework.h"

class CColoredListCtrl : public CListCtrl {
 public:
  CColoredListCtrl() = default;
  ~CColoredListCtrl() override = default;

  COLORREF SelectedRowBkColor = RGB(0, 0, 180);    // background of the current row
  COLORREF NormalRowBkColor = RGB(255, 255, 255);  // background of every other row
  int SelectedRow = -1;                            // row drawn as current; -1 = none

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 private:
  // NM_CUSTOMDRAW, reflected to the control itself.
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
};
