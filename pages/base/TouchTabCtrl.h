// CTouchTabCtrl: a tab control that owns the association between its tabs and page
// windows. It makes each page its child, sizes it to the area beside the tab strip, shows
// only the page of the current tab and gives the focus back to the control that had it
// when a page returns.
#pragma once

#include "framework/Framework.h"

class CTouchTabCtrl : public CTabCtrl {
 public:
  struct TabDelete {
    CWnd* pPage = nullptr;
    int bDelete = 0;  // 1 = delete the page object when the control is destroyed
  };

  CTouchTabCtrl();

  // Appends a tab for page; returns its index, or -1 (and no tab) on failure.
  int AddPage(const std::wstring& caption, int pageData, CWnd* page);
  // FALSE when index is not below the item count; otherwise the result of setting it.
  BOOL SetPageCaption(int index, const std::wstring& caption);
  // Hides the current page and shows page index, as a tab change does; the caller sets
  // the control's current item itself. A bad index throws std::invalid_argument.
  void SelectPage(int index);
  // Shows the tab `step` places on (+1 next, -1 previous, round the ends) as a click on
  // it would, the control's current item included.
  void SelectNeighbour(int step);
  // Gives the keyboard focus to the strip itself and keeps it there (the keyboard's way
  // in); arrow keys then change tabs with the focus staying on the strip. A click or a
  // plain SetFocus still moves the focus on into the current page.
  void FocusStrip();
  // Places page index beside the tab strip of a client area width x height.
  void PositionPage(int index, int width, int height);

  int GetPageCount() const { return m_pages.GetSize(); }
  CWnd* GetPage(int index) const { return m_pages[index].pPage; }
  HWND GetFocusWindow(int index) const { return m_focusWindows[index]; }
  int GetPageData(int index) const { return m_pageData[index]; }

  // Hooks, with the defaults in force in this program.
  virtual BOOL UseFirstChildFocus(int index, int pageData);
  virtual void OnActivatePage(int index, int pageData);
  virtual void OnDeactivatePage(int index, int pageData);
  virtual void OnRemovePage(int index, int pageData);

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSelChanging(NMHDR*, LRESULT* result);
  void OnSelChange(NMHDR*, LRESULT* result);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  void HideCurrentPage();
  void RememberPageFocus(int index);
  void ShowPage(int index, bool repaint);

  CArray<TabDelete> m_pages;
  CArray<HWND> m_focusWindows;
  CArray<int> m_pageData;
  bool m_focusingStrip = false;
};
