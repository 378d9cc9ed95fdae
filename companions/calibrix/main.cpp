// Calibrix.exe -D<index> (-9 | -4 | -25) [-S] [-I]: calibration and linearization of one
// controller on its display (see CalibrixOptions.h and the README).
#include <windows.h>

#include <memory>

#include "CalibrationWindow.h"
#include "CommandLine.h"
#include "CompanionText.h"
#include "ControllerOperations.h"
#include "ControllerWrites.h"
#include "ExitCodes.h"
#include "SystemDisplays.h"
#include "framework/WinApp.h"
#include "sensilink.h"

namespace {

// The table the run starts from: the neutral one with -I, else the controller's present
// table when it is one the firmware can use (a never linearized controller holds zeros).
// Nothing when the controller stops answering.
std::optional<calibrix::Table> StartTable(const calibrix::CalibrixOptions& options) {
  if (options.neutralStart) return calibrix::NeutralTable();
  std::vector<uint16_t> words;
  for (int i = 0; i < calibrix::kTableWords; ++i) {
    const int word = ReadParameter(options.controller, i);
    if (word < 0) return std::nullopt;
    words.push_back(static_cast<uint16_t>(word));
  }
  return calibrix::TableFromWords(words).value_or(calibrix::NeutralTable());
}

class CCalibrixApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    companion::ChooseLanguage();
    InitialSensilink(0, -1);
    const std::wstring title = companion::Text(L"CALIBRIX", L"TITLE");
    const auto options = calibrix::ParseCalibrixArguments(companion::ArgumentsOf(::GetCommandLineW()));
    if (!options) {
      companion::ShowMessage(title, companion::SharedText(L"BAD_COMMAND_LINE") + L"\n\n" + calibrix::kUsage);
      m_exitCode = companion::kExitBadCommandLine;
      return FALSE;
    }
    std::optional<calibrix::Table> start;
    if (companion::ControllerAnswers(options->controller)) start = StartTable(*options);
    if (!start) {
      companion::ShowMessage(title, companion::SharedText(L"CONTROLLER_SILENT"));
      m_exitCode = companion::kExitControllerError;
      return FALSE;
    }
    // The controller's display as the Monitor page numbers it (screen number + 1).
    const RECT display = companion::DisplayRect(ReadScreenNumber(options->controller) + 1);
    m_window = std::make_unique<CCalibrationWindow>(*options, *start);
    if (!m_window->Create(display)) return FALSE;
    m_pMainWnd = m_window.get();
    return TRUE;
  }
  int ExitInstance() override { return m_window ? m_window->ExitCode() : m_exitCode; }

 private:
  std::unique_ptr<CCalibrationWindow> m_window;
  int m_exitCode = companion::kExitCancelled;
};

CCalibrixApp theApp;

}  // namespace
