// CTabPage: the base class of every page shown in a CTouchTabCtrl, a child dialog that
// never closes itself: Enter and Esc inside a page do nothing to the page.
#pragma once

#include "framework/Framework.h"

class CTabPage : public CDialog {
public:
    explicit CTabPage(UINT templateId, CWnd* parent = nullptr);

    void OnOK() override {}
    void OnCancel() override {}

    static const MessageMap messageMap;
    const MessageMap* GetMessageMap() const override { return &messageMap; }
};
