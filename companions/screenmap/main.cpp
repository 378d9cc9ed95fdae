// Screenmap.exe -<N>: assigns a touch controller to display N (1-based, as the Monitor
// page numbers displays and the parts of a split one): parameter word 55 becomes N - 1.
#include <windows.h>

#include <memory>

#include "CommandLine.h"
#include "CompanionText.h"
#include "ControllerChoice.h"
#include "ExitCodes.h"
#include "SystemDisplays.h"
#include "framework/WinApp.h"
#include "sensilink.h"

namespace {

constexpr wchar_t kUsage[] = L"Screenmap.exe -<N>   (N = 1..99)";

class CScreenmapApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    companion::ChooseLanguage();
    InitialSensilink(0, -1);
    const std::wstring title = companion::Text(L"SCREENMAP", L"TITLE");
    const auto display = companion::ParseDisplayArgument(companion::ArgumentsOf(::GetCommandLineW()));
    if (!display || *display < 1) {
      companion::ShowMessage(title, companion::SharedText(L"BAD_COMMAND_LINE") + L"\n\n" + kUsage);
      m_exitCode = companion::kExitBadCommandLine;
      return FALSE;
    }
    const int controllers = GetTouchPanels();
    if (controllers <= 0) {
      companion::ShowMessage(title, companion::Text(L"SCREENMAP", L"NO_CONTROLLER"));
      m_exitCode = companion::kExitControllerError;
      return FALSE;
    }
    m_window = std::make_unique<CControllerChoiceWindow>(*display);
    if (!m_window->Create(companion::DisplayRect(*display), controllers)) return FALSE;
    m_pMainWnd = m_window.get();
    return TRUE;
  }
  int ExitInstance() override { return m_window ? m_window->ExitCode() : m_exitCode; }

 private:
  std::unique_ptr<CControllerChoiceWindow> m_window;
  int m_exitCode = companion::kExitCancelled;
};

CScreenmapApp theApp;

}  // namespace
