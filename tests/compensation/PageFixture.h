// Shared by the Compensation page tests: a page whose system probes and message box the
// test decides, and the page's English texts. Host window, user actions and control
// states come from the page tests' support library.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "pages/compensation/CompesationPage.h"

namespace comptest {

using namespace pagetest;

// The probes and the message box of the page, chosen by the test.
class ProbedPage : public CCompesationPage {
 public:
  int versionClass = 2006;
  int administrator = 0;
  bool realHidSetup = false;  // false: only count the starts

  int hidSetups = 0;
  struct Message {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
  };
  std::vector<Message> messages;

 protected:
  int QueryVersionClass() override { return versionClass; }
  int QueryUserIsAdministrator() override { return administrator; }
  void StartHidSetup() override {
    ++hidSetups;
    if (realHidSetup) CCompesationPage::StartHidSetup();
  }
  int ShowMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) override {
    messages.push_back({m_hWnd, text, caption, type});
    return IDOK;
  }
};

// The English texts of the page and the Advance dialog.
std::vector<std::wstring> EnglishTexts();

}  // namespace comptest
