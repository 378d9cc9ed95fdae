#include "pages/monitor/DisplayButton.h"

#include "pages/base/ZentraKey.h"

#include "pages/monitor/MonitorPage.h"
#include "res/resource.h"

#include <windowsx.h>

#include <iterator>
#include <utility>

namespace {

// The split menu: command, picture.
struct SplitItem {
  UINT command;
  UINT bitmap;
};
constexpr SplitItem kSplitItems[] = {
    {ID_SPLIT_SIDE_2, IDB_SPLIT_SIDE_2},   {ID_SPLIT_SIDE_3, IDB_SPLIT_SIDE_3},   {ID_SPLIT_SIDE_4, IDB_SPLIT_SIDE_4},
    {ID_SPLIT_STACK_2, IDB_SPLIT_STACK_2}, {ID_SPLIT_STACK_3, IDB_SPLIT_STACK_3}, {ID_SPLIT_STACK_4, IDB_SPLIT_STACK_4},
    {ID_SPLIT_QUAD, IDB_SPLIT_QUAD},       {ID_SPLIT_NONE, IDB_SPLIT_1},
};

void FillRect(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// Outline from the bottom-left corner up, right, down and back left.
void Outline(HDC dc, const RECT& r) {
  ::MoveToEx(dc, r.left, r.bottom, nullptr);
  ::LineTo(dc, r.left, r.top);
  ::LineTo(dc, r.right, r.top);
  ::LineTo(dc, r.right, r.bottom);
  ::LineTo(dc, r.left, r.bottom);
}

}  // namespace

void BuildSplitMenu(CMenu& menu, CBitmap (&pictures)[kSplitMenuItems]) {
  static_assert(std::size(kSplitItems) == kSplitMenuItems);
  menu.CreatePopupMenu();
  const int checked = monitor::CheckedSplitCommand(SplitType, SplitNumber);
  for (int i = 0; i < kSplitMenuItems; ++i) {
    pictures[i].LoadBitmap(kSplitItems[i].bitmap);
    UINT check = static_cast<int>(kSplitItems[i].command) == checked ? MF_CHECKED : MF_UNCHECKED;
    menu.AppendMenu(MF_BITMAP | check, kSplitItems[i].command, &pictures[i]);
  }
}

const MessageMap CDisplayButton::messageMap{&CButton::messageMap,
                                            {
                                                OnMessageEntry(WM_CONTEXTMENU, &CDisplayButton::OnContextMenu),
                                                OnMessageEntry(WM_GETDLGCODE, &CDisplayButton::OnGetDlgCode),
                                                OnMessageEntry(WM_KEYDOWN, &CDisplayButton::OnKeyDown),
                                                OnMessageEntry(WM_KEYUP, &CDisplayButton::OnKeyUp),
                                                OnMessageEntry(WM_SYSKEYDOWN, &CDisplayButton::OnSysKey),
                                                OnMessageEntry(WM_SYSKEYUP, &CDisplayButton::OnSysKey),
                                            }};

namespace {
constexpr LPARAM kFromKeyboard = MAKELPARAM(-1, -1);  // WM_CONTEXTMENU's "no mouse position"
bool ShiftDown() { return ::GetKeyState(VK_SHIFT) < 0; }
}  // namespace

LRESULT CDisplayButton::OnGetDlgCode(WPARAM wParam, LPARAM lParam) {
  LRESULT code = DefWindowProc(WM_GETDLGCODE, wParam, lParam);
  // Enter is the button's own (the dialog manager would make it the dialog's OK).
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
  return code;
}

LRESULT CDisplayButton::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_RETURN) {
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(m_hWnd));
    return 0;
  }
  if (wParam == VK_APPS) return 0;  // the menu opens when the key is let go, as Windows does it
  return DefWindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT CDisplayButton::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_APPS) return OnContextMenu(reinterpret_cast<WPARAM>(m_hWnd), kFromKeyboard);
  return DefWindowProc(WM_KEYUP, wParam, lParam);
}

LRESULT CDisplayButton::OnSysKey(WPARAM wParam, LPARAM lParam) {
  // Shift+F10 (F10 comes as a system key): the split menu, and no menu mode after it.
  const bool up = (lParam & (static_cast<LPARAM>(1) << 31)) != 0;
  if (wParam == VK_F10 && ShiftDown()) return up ? 0 : OnContextMenu(reinterpret_cast<WPARAM>(m_hWnd), kFromKeyboard);
  return DefWindowProc(up ? WM_SYSKEYUP : WM_SYSKEYDOWN, wParam, lParam);
}

void CDisplayButton::DrawItem(LPDRAWITEMSTRUCT item) {
  DrawDisplay(item);
  if ((item->itemState & ODS_FOCUS) && !(item->itemState & ODS_NOFOCUSRECT)) {
    RECT focus = item->rcItem;
    ::InflateRect(&focus, -2, -2);
    ::DrawFocusRect(item->hDC, &focus);
  }
}

void CDisplayButton::DrawDisplay(LPDRAWITEMSTRUCT item) {
  HDC dc = item->hDC;
  RECT rc = item->rcItem;
  FillRect(dc, rc, RGB(0, 0, 255));
  RECT inset{rc.left + 5, rc.top + 5, rc.right - 5, rc.bottom - 5};
  FillRect(dc, inset, RGB(0, 0, 128));

  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  Outline(dc, inset);
  Outline(dc, {inset.left + 1, inset.top + 1, inset.right - 1, inset.bottom - 1});

  ::SetTextColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, TRANSPARENT);
  HFONT font = ::CreateFontW(14, 10, 0, 0, 400, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, 0x20, L"Arial");
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  std::wstring caption = GetWindowText();
  int width = rc.right - rc.left, height = rc.bottom - rc.top;
  ::TextOutW(dc, rc.left + monitor::CaptionX(width, static_cast<int>(caption.size())),
             rc.top + monitor::CaptionY(height), caption.c_str(), static_cast<int>(caption.size()));

  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(pen);
  ::DeleteObject(font);
}

LRESULT CDisplayButton::OnContextMenu(WPARAM, LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (at.x == -1 && at.y == -1) {  // from the keyboard: the middle of the button
    RECT r;
    GetWindowRect(&r);
    at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  CMenu menu;
  CBitmap pictures[kSplitMenuItems];
  BuildSplitMenu(menu, pictures);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, this);
  // The chosen command is posted to this button; the pictures may go once the menu is closed.
  menu.DestroyMenu();
  return 0;
}

bool StoreSplitSettings(uint32_t display, uint32_t type, uint32_t number) {
  ZentraKey key;
  if (!key) return false;
  key.SetDword(L"SplitDisplay", display);
  key.SetDword(L"SplitType", type);
  key.SetDword(L"SplitNumber", number);
  return true;
}

BOOL CDisplayButton::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (auto split = monitor::SplitForCommand(LOWORD(wParam))) {
    SplitType = split->type;
    SplitNumber = split->number;
  }
  // The button's entry: a whole display, or a part of a split one, which splits its
  // display anew.
  const uint32_t display = monitor::DisplayOfEntry(MonitorTable, GetDlgCtrlID() - IDC_DISPLAY_BTN_FIRST);
  if (display == 0)
    SplitDisplay = SplitType = SplitNumber = 0;
  else
    SplitDisplay = display;
  if (StoreSplitSettings(SplitDisplay, SplitType, SplitNumber)) m_page->LayoutPending = true;
  m_page->Invalidate(TRUE);
  return CButton::OnCommand(wParam, lParam);
}
