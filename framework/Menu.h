// CMenu: pop-up menus, including bitmap items.
#pragma once

#include <windows.h>

class CWnd;
class CBitmap;

class CMenu {
 public:
  CMenu() = default;
  ~CMenu() { DestroyMenu(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  BOOL CreatePopupMenu();
  BOOL CreateMenu();
  BOOL LoadMenu(UINT resourceId);
  BOOL Attach(HMENU menu);
  HMENU Detach();
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const wchar_t* newItem = nullptr);
  // MF_BITMAP items: the bitmap is the item (it must outlive the menu).
  BOOL AppendMenu(UINT flags, UINT_PTR idNewItem, HBITMAP bitmap);
  BOOL AppendMenu(UINT flags, UINT_PTR idNewItem, const CBitmap* bitmap);
  UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
  UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(m_hMenu, item, enable); }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  HMENU GetSubMenu(int position) const { return ::GetSubMenu(m_hMenu, position); }
  // Shows the menu at screen point (x, y), owned by wnd. Without TPM_RETURNCMD the
  // chosen command is posted to wnd as WM_COMMAND; with it, the command is returned.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT* rect = nullptr);
};
