// CCompesationPage: stand-in page until the page itself lands; it shows its template and nothing else.
#pragma once

#include "app/TabPage.h"
#include "res/resource.h"

class CCompesationPage : public CTabPage {
public:
    CCompesationPage() : CTabPage(136) {}
    void UpdateGUILanguage() {}
};
