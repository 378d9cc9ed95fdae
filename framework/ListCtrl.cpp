#include "ListCtrl.h"

#include <vector>

int CListCtrl::InsertColumn(int column, const std::wstring& heading, int format, int width, int subItem) {
  LVCOLUMNW lvc = {};
  lvc.mask = LVCF_FMT | LVCF_TEXT;
  lvc.fmt = format;
  lvc.pszText = const_cast<wchar_t*>(heading.c_str());
  if (width != -1) {
    lvc.mask |= LVCF_WIDTH;
    lvc.cx = width;
  }
  if (subItem != -1) {
    lvc.mask |= LVCF_SUBITEM;
    lvc.iSubItem = subItem;
  }
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&lvc)));
}

int CListCtrl::GetColumnCount() const {
  HWND header = GetHeaderCtrl();
  return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListCtrl::InsertItem(int item, const std::wstring& text) {
  LVITEMW lvi = {};
  lvi.mask = LVIF_TEXT;
  lvi.iItem = item;
  lvi.pszText = const_cast<wchar_t*>(text.c_str());
  return InsertItem(&lvi);
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::wstring& text) {
  LVITEMW lvi = {};
  lvi.iSubItem = subItem;
  lvi.pszText = const_cast<wchar_t*>(text.c_str());
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

std::wstring CListCtrl::GetItemText(int item, int subItem) const {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    LVITEMW lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = buffer.data();
    lvi.cchTextMax = static_cast<int>(buffer.size());
    LRESULT copied = SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi));
    if (copied < static_cast<LRESULT>(buffer.size()) - 1 || buffer.size() >= 65536)
      return std::wstring(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
    buffer.resize(buffer.size() * 4);
  }
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEMW lvi = {};
  lvi.state = state;
  lvi.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT code) const {
  if (!rect) return FALSE;
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}
