// Screenmap.exe -<N>: assigns a touch controller to display N (1-based, as the Monitor
// page numbers displays and the parts of a split one): parameter word 55 becomes N - 1.
#include <windows.h>

#include "companions/common/CommandLine.h"
#include "companions/common/CompanionApp.h"
#include "companions/common/CompanionText.h"
#include "ControllerChoice.h"
#include "companions/common/ExitCodes.h"
#include "displays/SystemDisplays.h"
#include "sensilink.h"

namespace {

constexpr wchar_t kUsage[] = L"Screenmap.exe -<N>   (N = 1..99)";

class CScreenmapApp : public CCompanionApp {
  std::unique_ptr<CFullScreenWindow> Start() override {
    const std::wstring title = companion::Text(L"SCREENMAP", L"TITLE");
    const auto display = companion::ParseDisplayArgument(companion::ArgumentsOf(::GetCommandLineW()));
    if (!display || *display < 1)
      return Fail(title, companion::SharedText(L"BAD_COMMAND_LINE") + L"\n\n" + kUsage, companion::kExitBadCommandLine);
    InitialSensilink(0, -1);
    // Every message, like the window, appears on display N: that is where the user looks.
    const RECT rect = displays::DisplayRect(*display);
    const int controllers = GetTouchPanels();
    if (controllers <= 0)
      return Fail(title, companion::Text(L"SCREENMAP", L"NO_CONTROLLER"), companion::kExitControllerError, &rect);
    auto window = std::make_unique<CControllerChoiceWindow>(*display);
    if (!window->Create(rect, controllers)) return nullptr;
    return window;
  }
};

CScreenmapApp theApp;

}  // namespace
