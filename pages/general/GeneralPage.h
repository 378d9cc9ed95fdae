// CGeneralPage: stand-in page until the page itself lands; it shows its template and nothing else.
#pragma once

#include "app/TabPage.h"
#include "res/resource.h"

class CZentrovaDlg;

class CGeneralPage : public CTabPage {
public:
    CGeneralPage() : CTabPage(129) {}
    BOOL SetMainDialog(CZentrovaDlg* mainDialog) { m_mainDialog = mainDialog; return TRUE; }
    void UpdateGUILanguage() {}

private:
    CZentrovaDlg* m_mainDialog = nullptr;
};
