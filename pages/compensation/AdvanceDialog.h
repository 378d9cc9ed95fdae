// CAdvanceDialog: stand-in for the Advance dialog until it lands; a plain dialog of its template.
#pragma once

#include "framework/Framework.h"
#include "res/resource.h"

class CAdvanceDialog : public CDialog {
public:
    CAdvanceDialog() : CDialog(134) {}
    void UpdateGUILanguage() {}
};
