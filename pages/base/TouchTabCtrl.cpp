#include "pages/base/TouchTabCtrl.h"

const MessageMap CTouchTabCtrl::messageMap{
    &CTabCtrl::messageMap,
    {OnNotifyReflectEntry(TCN_SELCHANGING, &CTouchTabCtrl::OnSelChanging),
     OnNotifyReflectEntry(TCN_SELCHANGE, &CTouchTabCtrl::OnSelChange),
     OnMessageEntry(WM_SETFOCUS, &CTouchTabCtrl::OnSetFocus), OnMessageEntry(WM_KILLFOCUS, &CTouchTabCtrl::OnKillFocus),
     OnMessageEntry(WM_DESTROY, &CTouchTabCtrl::OnDestroy), EndOfMessageMap()}};

CTouchTabCtrl::CTouchTabCtrl() { EnableControlContainer(); }

BOOL CTouchTabCtrl::UseFirstChildFocus(int, int) { return TRUE; }
void CTouchTabCtrl::OnActivatePage(int, int) {}
void CTouchTabCtrl::OnDeactivatePage(int, int) {}
void CTouchTabCtrl::OnRemovePage(int, int) {}

int CTouchTabCtrl::AddPage(const std::wstring& caption, int pageData, CWnd* page) {
  const int i = GetItemCount();
  if (InsertItem(i, caption) == -1) return -1;
  if (!page) {
    DeleteItem(i);
    return -1;
  }
  TabDelete entry;
  entry.pPage = page;
  entry.bDelete = 0;
  m_pages.Add(entry);
  m_pageData.Add(pageData);
  ::SetParent(page->m_hWnd, m_hWnd);
  RECT client = {};
  GetClientRect(&client);
  if (client.right - client.left > 0 && client.bottom - client.top > 0)
    PositionPage(i, client.right - client.left, client.bottom - client.top);
  HWND focus = UseFirstChildFocus(i, pageData) ? ::GetTopWindow(page->m_hWnd) : ::GetFocus();
  m_focusWindows.Add(focus);
  if (i == 0) page->ShowWindow(SW_SHOW);
  return i;
}

namespace {
// A page fills the area beside the tab strip less this margin on every side, so that the
// tab control's border stays visible around it.
constexpr int kPageMargin = 4;
}  // namespace

void CTouchTabCtrl::PositionPage(int index, int width, int height) {
  if (index == -1) return;
  CWnd* page = m_pages[index].pPage;
  if (!page) return;
  RECT item = {};
  GetItemRect(index, &item);
  const int rows = GetRowCount();
  const DWORD style = GetStyle();
  int left, top, cx, cy;
  if (style & TCS_VERTICAL) {
    const int strip = (item.right - item.left) * rows;
    cx = width - strip - 2 * kPageMargin;
    cy = height - 2 * kPageMargin;
    left = (style & TCS_RIGHT) ? kPageMargin : strip + kPageMargin;
    top = kPageMargin;
  } else {
    const int strip = (item.bottom - item.top) * rows;
    cx = width - 2 * kPageMargin;
    cy = height - strip - 2 * kPageMargin;
    left = kPageMargin;
    top = (style & TCS_BOTTOM) ? kPageMargin : strip + kPageMargin;
  }
  ::SetWindowPos(page->m_hWnd, nullptr, left, top, cx, cy, SWP_NOZORDER);
}

BOOL CTouchTabCtrl::SetPageCaption(int index, const std::wstring& caption) {
  if (index >= GetItemCount()) return FALSE;
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(caption.c_str());
  BOOL done = SetItem(index, &item);
  if (done) Invalidate(TRUE);
  return done;
}

void CTouchTabCtrl::HideCurrentPage() {
  const int current = GetCurSel();
  OnDeactivatePage(current, m_pageData[current]);
  if (CWnd* page = m_pages[current].pPage) {
    RememberPageFocus(current);
    page->ShowWindow(SW_HIDE);
  }
}

void CTouchTabCtrl::RememberPageFocus(int index) {
  // Only a control of the page is one to come back to: not the strip or OK and Cancel,
  // where the keyboard may have left the focus.
  CWnd* page = m_pages[index].pPage;
  HWND focus = ::GetFocus();
  if (page && focus && ::IsChild(page->m_hWnd, focus)) m_focusWindows[index] = focus;
}

void CTouchTabCtrl::ShowPage(int index, bool repaint) {
  if (CWnd* page = m_pages[index].pPage) {
    // A strip that has the keyboard's focus keeps it (arrow keys on the strip).
    if (::GetFocus() != m_hWnd) ::SetFocus(m_focusWindows[index]);
    RECT client = {};
    GetClientRect(&client);
    PositionPage(index, client.right - client.left, client.bottom - client.top);
    page->ShowWindow(SW_SHOW);
    if (repaint) page->UpdateWindow();
  }
  OnActivatePage(index, m_pageData[index]);
}

void CTouchTabCtrl::SelectPage(int index) {
  // A bad index changes nothing: it is refused before the current page is hidden.
  (void)m_pages[index];
  HideCurrentPage();
  ShowPage(index, true);
}

void CTouchTabCtrl::SelectNeighbour(int step) {
  const int count = GetItemCount();
  const int current = GetCurSel();
  if (count <= 0 || current < 0) return;
  const int next = ((current + step) % count + count) % count;
  if (next == current) return;
  HideCurrentPage();
  SetCurSel(next);
  ShowPage(next, true);
}

void CTouchTabCtrl::FocusStrip() {
  m_focusingStrip = true;
  ::SetFocus(m_hWnd);
  m_focusingStrip = false;
}

void CTouchTabCtrl::OnSelChanging(NMHDR*, LRESULT* result) {
  HideCurrentPage();
  *result = 0;
}

void CTouchTabCtrl::OnSelChange(NMHDR*, LRESULT* result) {
  ShowPage(GetCurSel(), false);
  *result = 0;
}

LRESULT CTouchTabCtrl::OnSetFocus(WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefWindowProc(WM_SETFOCUS, wParam, lParam);
  const int current = GetCurSel();
  if (current != -1 && m_pages[current].pPage) {
    // A click on the strip (or the keyboard) takes the focus from a control of the
    // current page before the tab change is announced: that control is the one to come
    // back to.
    HWND previous = reinterpret_cast<HWND>(wParam);
    HWND page = m_pages[current].pPage->m_hWnd;
    if (previous && page && ::IsChild(page, previous)) m_focusWindows[current] = previous;
    if (m_focusWindows[current] && !m_focusingStrip) ::SetFocus(m_focusWindows[current]);
  }
  return result;
}

LRESULT CTouchTabCtrl::OnKillFocus(WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefWindowProc(WM_KILLFOCUS, wParam, lParam);
  const int current = GetCurSel();
  if (current != -1) RememberPageFocus(current);
  return result;
}

LRESULT CTouchTabCtrl::OnDestroy(WPARAM wParam, LPARAM lParam) {
  for (int i = m_pages.GetSize() - 1; i >= 0; --i) {
    OnRemovePage(i, m_pageData[i]);
    TabDelete entry = m_pages[i];
    if (entry.pPage) {
      entry.pPage->DestroyWindow();
      if (entry.bDelete == 1) delete entry.pPage;
    }
  }
  m_pages.RemoveAll();
  m_focusWindows.RemoveAll();
  m_pageData.RemoveAll();
  return DefWindowProc(WM_DESTROY, wParam, lParam);
}

LRESULT CTouchTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands and notifications of the pages belong to the dialog that owns the pages.
  if (message == WM_COMMAND || message == WM_NOTIFY)
    return ::SendMessageW(::GetParent(m_hWnd), message, wParam, lParam);
  return CTabCtrl::WindowProc(message, wParam, lParam);
}
