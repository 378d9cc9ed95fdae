// Calibrix.exe -D<index> (-9 | -4 | -25) [-S] [-I]: calibration and linearization of one
// controller on its display (see CalibrixOptions.h and docs/companions.md).
#include <windows.h>

#include "CalibrationWindow.h"
#include "companions/common/CommandLine.h"
#include "companions/common/CompanionApp.h"
#include "companions/common/CompanionText.h"
#include "controller/ControllerOperations.h"
#include "companions/common/ControllerWrites.h"
#include "companions/common/ExitCodes.h"
#include "companions/common/InterruptedWrites.h"
#include "displays/SystemDisplays.h"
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

class CCalibrixApp : public CCompanionApp {
  std::unique_ptr<CFullScreenWindow> Start() override {
    const std::wstring title = companion::Text(L"CALIBRIX", L"TITLE");
    const auto options = calibrix::ParseCalibrixArguments(companion::ArgumentsOf(::GetCommandLineW()));
    if (!options)
      return Fail(title, companion::SharedText(L"BAD_COMMAND_LINE") + L"\n\n" + calibrix::kUsage,
                  companion::kExitBadCommandLine);
    InitialSensilink(0, -1);
    // A Calibrix killed during its writes left part of a table in a controller's RAM: the
    // permanent block is brought back before anything is read.
    companion::RepairInterruptedWrites(companion::WriteNotes::Default());
    std::optional<calibrix::Table> start;
    if (companion::ControllerAnswers(options->controller)) start = StartTable(*options);
    if (!start) return Fail(title, companion::SharedText(L"CONTROLLER_SILENT"), companion::kExitControllerError);
    // The controller's display as the Monitor page numbers it (screen number + 1).
    const RECT display = displays::DisplayRect(ReadScreenNumber(options->controller) + 1);
    auto window = std::make_unique<CCalibrationWindow>(*options, *start);
    if (!window->Create(display)) return nullptr;
    return window;
  }
};

CCalibrixApp theApp;

}  // namespace
