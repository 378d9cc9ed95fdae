// CTabPage: the base class of every page shown in a CTouchTabCtrl, a child dialog that
// never closes itself: Enter and Esc inside a page do nothing to the page.
#pragma once

#include "framework/Framework.h"

class CTabPage : public CDialog {
 public:
  explicit CTabPage(UINT templateId, CWnd* parent = nullptr);

  void OnOK() override {}
  void OnCancel() override {}

  // Tab and the tab-changing keys (SheetKeys.h), Esc, and Enter outside a push button, are left to the enclosing dialog's dialog
  // manager (the page sits in a tab control, so its own manager would keep them and
  // send them to the empty OnOK/OnCancel above); every other key goes to the page's.
  BOOL PreTranslateMessage(MSG* msg) override;

  static const MessageMap messageMap;
  const MessageMap* GetMessageMap() const override { return &messageMap; }
};
