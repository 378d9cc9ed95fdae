#include "pages/general/ColoredListCtrl.h"

#include "pages/general/ControllerListRules.h"

static_assert(listdraw::kPrePaint == CDDS_PREPAINT, "draw stage");
static_assert(listdraw::kItemPrePaint == CDDS_ITEMPREPAINT, "draw stage");
static_assert(listdraw::kSubItem == CDDS_SUBITEM, "draw stage");
static_assert(listdraw::kNotifyItemDraw == CDRF_NOTIFYITEMDRAW, "draw result");
static_assert(listdraw::kNotifySubItemDraw == CDRF_NOTIFYSUBITEMDRAW, "draw result");

const MessageMap CColoredListCtrl::messageMap{
    &CListCtrl::messageMap,
    {OnNotifyReflectEntry(NM_CUSTOMDRAW, &CColoredListCtrl::OnCustomDraw),
     OnMessageEntry(WM_ERASEBKGND, &CColoredListCtrl::OnEraseBkgnd), EndOfMessageMap()}};

void CColoredListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  RowDrawStep step = CustomDrawStep(draw->nmcd.dwDrawStage, static_cast<long long>(draw->nmcd.dwItemSpec), SelectedRow,
                                    SelectedRowBkColor, NormalRowBkColor);
  if (step.setsColors) {
    draw->clrText = step.textColor;
    draw->clrTextBk = step.backgroundColor;
  }
  *result = step.result;
}

LRESULT CColoredListCtrl::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(WM_ERASEBKGND, wParam, lParam);
}
