// The Advance dialog: a separate window with the Compensation page as its only tab.
// The General page creates it hidden and modeless, without a parent, and shows it on
// its Advance command; OK and Cancel hide it again (changes are already in the
// controller).
#pragma once

#include "pages/compensation/CompesationPage.h"
#include "pages/base/TouchTabCtrl.h"

class CAdvanceDialog : public CDialog {
 public:
  CAdvanceDialog();

  // The dialog and its page take their texts once, when the dialog is created; a later
  // language change leaves them as they are.
  void UpdateGUILanguage() {}

  // The page it hosts (its window exists once the dialog has been created).
  CCompesationPage& Page() { return m_page; }
  CTouchTabCtrl& TabControl() { return m_tab; }

  BOOL OnInitDialog() override;
  // Tab and the tab keys as in every dialog with pages (pages/base/SheetKeys.h).
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CTouchTabCtrl m_tab;
  CCompesationPage m_page;
};
