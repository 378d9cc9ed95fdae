// Inkcheck.exe -N: the free-drawing test on display N (as the Monitor page numbers the
// displays; 0 or a display that does not exist: the primary one). Zentrova starts it
// with the line " -N" and no program name; a console passes "Inkcheck.exe -N".
// Exit codes: 0 closed with Close, 1 closed with Esc, 3 a bad command line.
#include <windows.h>

#include "companions/common/CommandLine.h"
#include "companions/common/CompanionText.h"
#include "companions/common/ExitCodes.h"
#include "InkcheckWnd.h"
#include "displays/SystemDisplays.h"
#include "framework/WinApp.h"

namespace {

class CInkcheckApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    companion::ChooseLanguage();
    const auto display = companion::ParseDisplayArgument(companion::ArgumentsOf(::GetCommandLineW()));
    if (!display) {
      companion::ShowMessage(L"Inkcheck", companion::SharedText(L"BAD_COMMAND_LINE") + L"\nInkcheck.exe -N");
      m_exitCode = companion::kExitBadCommandLine;
      return FALSE;
    }
    if (!m_window.Create(*display, displays::DisplayRect(*display))) return FALSE;
    m_pMainWnd = &m_window;
    return TRUE;
  }

  int ExitInstance() override { return m_pMainWnd ? m_window.ExitCode() : m_exitCode; }

 private:
  CInkcheckWnd m_window;
  int m_exitCode = companion::kExitCancelled;
};

CInkcheckApp theApp;

}  // namespace
