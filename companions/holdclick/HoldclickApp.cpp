// Holdclick.exe: one instance per session. A second start brings the running tool to
// the front and ends; a command line with anything but the program's name gives exit
// code 3. Ends with 0.
#include <windows.h>

#include "companions/common/CompanionText.h"
#include "companions/common/ExitCodes.h"
#include "HoldclickRules.h"
#include "HoldclickWnd.h"
#include "framework/WinApp.h"

namespace {

// The running tool's window; it may still be on its way up when its mutex exists.
HWND FindRunningTool() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (HWND found = ::FindWindowW(CHoldclickWnd::kClassName, nullptr)) return found;
    ::Sleep(100);
  }
  return nullptr;
}

class CHoldclickApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    companion::ChooseLanguage();
    if (!holdclick::IsAcceptedCommandLine(::GetCommandLineW())) {
      companion::ShowMessage(L"Holdclick", companion::SharedText(L"BAD_COMMAND_LINE") + L"\nHoldclick.exe");
      m_exitCode = companion::kExitBadCommandLine;
      return FALSE;
    }
    m_instanceMutex = ::CreateMutexW(nullptr, FALSE, L"Local\\Zentrova.Holdclick");
    if (m_instanceMutex && ::GetLastError() == ERROR_ALREADY_EXISTS) {
      if (HWND running = FindRunningTool()) {
        ::ShowWindow(running, SW_SHOWNOACTIVATE);
        ::SetWindowPos(running, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::FlashWindow(running, TRUE);
      }
      return FALSE;
    }
    if (!m_window.Create()) return FALSE;
    m_pMainWnd = &m_window;
    return TRUE;
  }

  int ExitInstance() override {
    if (m_instanceMutex) ::CloseHandle(m_instanceMutex);
    m_instanceMutex = nullptr;
    return m_exitCode;
  }

 private:
  CHoldclickWnd m_window;
  HANDLE m_instanceMutex = nullptr;
  int m_exitCode = companion::kExitDone;
};

CHoldclickApp theApp;

}  // namespace
