#include "Menu.h"

#include "Gdi.h"
#include "Wnd.h"

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu != nullptr;
}

BOOL CMenu::CreateMenu() {
  DestroyMenu();
  m_hMenu = ::CreateMenu();
  return m_hMenu != nullptr;
}

BOOL CMenu::LoadMenu(UINT resourceId) {
  DestroyMenu();
  m_hMenu = ::LoadMenuW(FrameworkResourceInstance(), MAKEINTRESOURCEW(resourceId));
  return m_hMenu != nullptr;
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu) return FALSE;
  DestroyMenu();
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  BOOL destroyed = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return destroyed;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const wchar_t* newItem) {
  return ::AppendMenuW(m_hMenu, flags, idNewItem, newItem);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, HBITMAP bitmap) {
  return ::AppendMenuW(m_hMenu, flags | MF_BITMAP, idNewItem, reinterpret_cast<const wchar_t*>(bitmap));
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const CBitmap* bitmap) {
  return AppendMenu(flags, idNewItem, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT* rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, wnd ? wnd->m_hWnd : nullptr, rect);
}
