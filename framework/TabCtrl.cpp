#include "TabCtrl.h"

int CTabCtrl::InsertItem(int item, const std::wstring& text) {
  TCITEMW tci = {};
  tci.mask = TCIF_TEXT;
  tci.pszText = const_cast<wchar_t*>(text.c_str());
  return InsertItem(item, &tci);
}

std::wstring CTabCtrl::GetItemText(int item) const {
  wchar_t buffer[512] = {};
  TCITEMW tci = {};
  tci.mask = TCIF_TEXT;
  tci.pszText = buffer;
  tci.cchTextMax = static_cast<int>(sizeof(buffer) / sizeof(buffer[0]));
  if (!GetItem(item, &tci)) return std::wstring();
  return std::wstring(tci.pszText ? tci.pszText : L"");
}
