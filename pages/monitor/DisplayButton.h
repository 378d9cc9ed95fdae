// CDisplayButton: one display of the Monitor page's map, drawn as a small blue screen
// with its number. Its context menu of pictures splits the display into two to four
// logical displays; the choice is kept in the registry and the map is rebuilt.
// From the keyboard: a tab stop (arrows move between the displays), Space or Enter is its
// click, Shift+F10 or the context-menu key opens the split menu at the button.
#pragma once

#include "framework/Framework.h"

class CMonitorPage;

class CDisplayButton : public CButton {
 public:
  explicit CDisplayButton(CMonitorPage* page) : m_page(page) {}

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 private:
  void DrawDisplay(LPDRAWITEMSTRUCT item);
  LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysKey(WPARAM wParam, LPARAM lParam);

  CMonitorPage* m_page;
};

// The split menu: its eight picture items in command order, the item of the current
// split checked. The pictures must outlive the menu.
constexpr int kSplitMenuItems = 8;
void BuildSplitMenu(CMenu& menu, CBitmap (&pictures)[kSplitMenuItems]);

// The split settings as stored under HKLM "SOFTWARE\Zentra"; false when the key does not open.
bool StoreSplitSettings(uint32_t display, uint32_t type, uint32_t number);
