#include "pages/base/SheetKeys.h"

#include <algorithm>
#include <vector>

namespace {

bool Down(int key) { return ::GetKeyState(key) < 0; }

bool CanTakeFocus(HWND hwnd) { return ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd); }

bool IsRadioButton(HWND hwnd) {
  const LRESULT code = ::SendMessageW(hwnd, WM_GETDLGCODE, 0, 0);
  return (code & DLGC_RADIOBUTTON) != 0;
}

// The tab stop of a radio group is its checked button, when one is checked.
HWND CheckedOfGroup(HWND page, HWND first) {
  HWND item = first;
  do {
    if (CanTakeFocus(item) && ::SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED) return item;
    item = ::GetNextDlgGroupItem(page, item, FALSE);
  } while (item && item != first);
  return first;
}

void AddStopsOf(HWND parent, std::vector<HWND>& stops) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!CanTakeFocus(child) || !(::GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)) continue;
    stops.push_back(IsRadioButton(child) ? CheckedOfGroup(parent, child) : child);
  }
}

// The tab order: the dialog's children in their order, the tab strip followed by the
// stops of its current page.
std::vector<HWND> TabStops(HWND dialog, CTouchTabCtrl& tabs) {
  std::vector<HWND> stops;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!CanTakeFocus(child)) continue;
    if (child == tabs.m_hWnd) {
      stops.push_back(child);
      const int current = tabs.GetCurSel();
      if (current >= 0 && current < tabs.GetPageCount() && tabs.GetPage(current))
        AddStopsOf(tabs.GetPage(current)->m_hWnd, stops);
    } else if (::GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) {
      stops.push_back(child);
    }
  }
  return stops;
}

// The dialog manager makes a push button the default while it has the focus, within its
// own dialog. When the focus goes on to another dialog (page to main dialog or back),
// the one it leaves shows its own default button again (none for a page).
void RestoreDefaultButton(HWND dialog) {
  const LRESULT defId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
  const int id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LRESULT code = ::SendMessageW(child, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    const bool isDefault = ::GetDlgCtrlID(child) == id;
    if (isDefault != ((code & DLGC_DEFPUSHBUTTON) != 0))
      ::SendMessageW(child, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void MoveFocus(CDialog& dialog, CTouchTabCtrl& tabs, bool backwards) {
  const std::vector<HWND> stops = TabStops(dialog.m_hWnd, tabs);
  if (stops.empty()) return;
  HWND focus = ::GetFocus();
  // The focus may sit in a part of a control (a combo box's edit).
  auto at = stops.end();
  for (HWND w = focus; w && w != dialog.m_hWnd && at == stops.end(); w = ::GetParent(w))
    at = std::find(stops.begin(), stops.end(), w);
  const int count = static_cast<int>(stops.size());
  int next = backwards ? count - 1 : 0;
  if (at != stops.end()) next = (static_cast<int>(at - stops.begin()) + (backwards ? count - 1 : 1)) % count;
  HWND target = stops[next];
  HWND left = at != stops.end() ? ::GetParent(*at) : nullptr;
  if (left && (left != ::GetParent(target) || target == tabs.m_hWnd)) RestoreDefaultButton(left);
  if (target == tabs.m_hWnd) {
    tabs.FocusStrip();  // not through the dialog manager, which would leave a button the default
  } else {
    // Through the control's own dialog, so that a push button becomes its default.
    ::SendMessageW(::GetParent(target), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
  }
}

}  // namespace

bool IsSheetKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (msg.wParam == VK_TAB) return !Down(VK_MENU);
  return (msg.wParam == VK_NEXT || msg.wParam == VK_PRIOR) && Down(VK_CONTROL) && !Down(VK_MENU);
}

bool HandleSheetKey(CDialog& dialog, CTouchTabCtrl& tabs, const MSG& msg) {
  if (!IsSheetKey(msg) || !dialog.m_hWnd || !tabs.m_hWnd) return false;
  if (msg.hwnd != dialog.m_hWnd && !::IsChild(dialog.m_hWnd, msg.hwnd)) return false;
  // From here on the dialog shows where the focus is.
  ::SendMessageW(dialog.m_hWnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  const bool shift = Down(VK_SHIFT);
  if (Down(VK_CONTROL)) {
    const bool previous = msg.wParam == VK_PRIOR || (msg.wParam == VK_TAB && shift);
    tabs.SelectNeighbour(previous ? -1 : 1);
  } else {
    MoveFocus(dialog, tabs, shift);
  }
  return true;
}
