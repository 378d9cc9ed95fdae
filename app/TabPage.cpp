#include "app/TabPage.h"

const MessageMap CTabPage::messageMap{ &CDialog::messageMap, { EndOfMessageMap() } };

CTabPage::CTabPage(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
    EnableControlContainer();
}
