// CMonitorPage: stand-in page until the page itself lands; it shows its template and nothing else.
#pragma once

#include "app/TabPage.h"
#include "res/resource.h"

class CMonitorPage : public CTabPage {
public:
    CMonitorPage() : CTabPage(132) {}
    void UpdateGUILanguage() {}
};
