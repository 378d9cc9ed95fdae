// CSettingPage: stand-in page until the page itself lands; it shows its template and nothing else.
#pragma once

#include "app/TabPage.h"
#include "res/resource.h"

class CZentrovaDlg;

class CSettingPage : public CTabPage {
public:
    CSettingPage() : CTabPage(135) {}
    BOOL SetMainDialog(CZentrovaDlg* mainDialog) { m_mainDialog = mainDialog; return TRUE; }
    void UpdateGUILanguage() {}

private:
    CZentrovaDlg* m_mainDialog = nullptr;
};
