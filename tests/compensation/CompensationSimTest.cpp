// The Compensation page against the real touch library and a simulated controller:
// the edge values travel the whole way, into the controller's permanent block.
#include <gtest/gtest.h>

#include "pages/base/AppState.h"
#include "controller/ControllerOperations.h"
#include "PageFixture.h"
#include "SimConfig.h"
#include "res/resource.h"
#include "sensilink.h"
#include "base/AtomicFile.h"
#include "touchsim/FirmwareModel.h"

using namespace comptest;

namespace {

// Reads the word from the state file on disk, not through the library, so a match proves that the
// value was really stored. An unreadable or undecodable file gives nullopt, which fails the
// comparison with a number. The index is not checked here and must lie within the block.
std::optional<uint16_t> PermanentWord(const SimSetup& sim, int index) {
  auto text = base::ReadWholeFile(sim.statePath);
  if (!text) return std::nullopt;
  auto block = touchsim::DecodeBlock(*text);
  if (!block) return std::nullopt;
  return (*block)[static_cast<size_t>(index)];
}

class CompensationSim : public ::testing::Test {
 protected:
  // The order matters: the simulated controller's configuration must be in place before
  // InitialSensilink, and the language file and current controller are set before the page is
  // created.
  void Start(const std::map<int, uint16_t>& words) {
    sim = StartSimulatedController("comp-sim-test", words);
    InitialSensilink(0, -1);
    ASSERT_EQ(GetTouchPanels(), 1);
    UseLanguageFile(L"comp-sim-test.ini", EnglishTexts());
    CurrentControllerNumber = 1;
    ScanHidStatus = 0;
    ASSERT_TRUE(page.Create(IDD_COMPESATION_PAGE, &host));
    page.ShowWindow(SW_SHOW);
    PumpAndPaint(page);
  }
  void TearDown() override {
    // The window may be missing here, for example when Start failed before creating the page.
    if (page.m_hWnd) page.DestroyWindow();
  }

  SimSetup sim;
  CWnd& host = SharedHostWindow();
  ProbedPage page;
};

TEST_F(CompensationSim, StoredWordsShowOnTheTrackBars) {
  // A bar position is the word read as a signed 16-bit number plus 10: 0xFFF6 is -10 and shows 0,
  // 4 shows 14, and 0xFFFE is -2 and shows 8. Word 71, the left edge, is not given and shows the
  // middle, 10.
  Start({{73, 0xFFF6}, {72, 4}, {70, 0xFFFE}, {62, 1000}});
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 0);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_BOTTOM_EDGE), 14);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_RIGHT_EDGE), 8);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_LEFT_EDGE), 10);
  EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), 6);
}

TEST_F(CompensationSim, ReleasedEdgeLandsInThePermanentBlock) {
  Start({});
  ReleaseTrack(page, IDC_TRACK_RIGHT_EDGE, 3);
  PumpAndPaint(page);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_RIGHT_EDGE), 3);
  // Position 3 is stored as 3 - 10 = -7, which is 0xFFF9 in 16 bits.
  EXPECT_EQ(PermanentWord(sim, 70), 0xFFF9);

  // A controller started afresh from its permanent block shows the same.
  page.DestroyWindow();
  // No initial words are passed, so the value checked below can come only from the kept state
  // file.
  sim = StartSimulatedController("comp-sim-test", {}, /*keepState=*/true);
  InitialSensilink(0, -1);
  EXPECT_EQ(ReadParameter(0, 70), 0xFFF9);
  ASSERT_TRUE(page.Create(IDD_COMPESATION_PAGE, &host));
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_RIGHT_EDGE), 3);
}

TEST_F(CompensationSim, StepButtonsWriteOneStepAndStopAtTheEnds) {
  // 0x000A is 10, which puts the left edge at 20, the upper end of its bar.
  Start({{71, 0x000A}});
  Click(page, IDC_LARGE_BTN1);  // up edge, from 10
  PumpAndPaint(page);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 11);
  EXPECT_EQ(PermanentWord(sim, 73), 0x0001);

  Click(page, IDC_LARGE_BTN2);  // left edge already at 20
  PumpAndPaint(page);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_LEFT_EDGE), 20);
  EXPECT_EQ(ReadParameter(0, 71), 0x000A);

  Click(page, IDC_SMALL_BTN4);  // bottom edge, from 10
  PumpAndPaint(page);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_BOTTOM_EDGE), 9);
  // Position 9 is one step below the middle, so -1 is stored as 0xFFFF.
  EXPECT_EQ(PermanentWord(sim, 72), 0xFFFF);
}

TEST_F(CompensationSim, ChosenSensitivityBecomesPermanent) {
  Start({{62, 600}});
  EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), 4);
  ChooseItem(page, IDC_SENSITIVITY_COMBO, 5);
  PumpAndPaint(page);
  // Item 5 stores 0x0320, which is 800.
  EXPECT_EQ(PermanentWord(sim, 62), 0x0320);
  EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), 5);
}

}  // namespace
