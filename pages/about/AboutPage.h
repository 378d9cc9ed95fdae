// CAboutPage: stand-in page until the page itself lands; it shows its template and nothing else.
#pragma once

#include "app/TabPage.h"
#include "res/resource.h"

class CAboutPage : public CTabPage {
public:
    CAboutPage() : CTabPage(133) {}
    void UpdateGUILanguage() {}
};
