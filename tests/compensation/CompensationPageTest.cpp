// The Compensation page driven by window messages against the recording stand-in of
// the touch library: what it sends, in which order, and what its controls show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/base/AppState.h"
#include "PageFixture.h"
#include "text/UiFont.h"
#include "Recorder.h"
#include "res/resource.h"

using namespace comptest;
namespace rec = sensilink_recorder;

namespace {

// The frames sent since `mark`, as their command text ("GP49", "SP490001").
std::vector<std::string> FramesSince(size_t mark) {
  // The first and last byte of a frame are its framing and are cut off, leaving the command text.
  // Frames shorter than two bytes are skipped, since the iterators would otherwise cross.
  std::vector<std::string> frames;
  const auto sent = rec::Sent();
  for (size_t k = mark; k < sent.size(); ++k) {
    const auto& f = sent[k];
    if (f.size() >= 2) frames.emplace_back(f.begin() + 1, f.end() - 1);
  }
  return frames;
}

// Only neighbouring repeats are merged, so a word read several times in a row counts once while
// the order stays visible. A word read again later still shows up as an extra entry.
std::vector<std::string> Unique(std::vector<std::string> frames) {
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

// Compares bare function names. Tests that also care about arguments use rec::Calls, whose entries
// look like "SetAutoSetHidReg(0)".
bool Logged(const std::string& name) {
  const auto names = rec::CallNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The parameter numbers are hexadecimal: 49 is 73 (up), 48 is 72 (bottom), 46 is 70 (right), 47 is
// 71 (left) and 3E is 62 (sensitivity).
const std::vector<std::string> kRepaintReads{"GP49", "GP48", "GP46", "GP47", "GP3E"};

class CompensationPage : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().touchPanels = 1;
    // The recorder is given a pointer to this fixture's simulated controller, so words set with
    // SetWord are what the page reads, and its writes can be checked with Word.
    rec::CurrentScript().firmware = &firmware;
    UseLanguageFile(L"comp-page-test.ini", EnglishTexts());
    CurrentControllerNumber = 1;
    ScanHidStatus = 0;
  }
  // The page goes first, while the controller is still attached. The pointer is then cleared
  // because it refers to a member of this fixture, which is about to be destroyed.
  void TearDown() override {
    if (page.m_hWnd) page.DestroyWindow();
    rec::CurrentScript().firmware = nullptr;
  }

  // Creates the page (its first refresh runs in OnInitDialog) and shows it.
  void Open() {
    // ASSERT_TRUE returns from Open alone, so after a failed creation the test body still goes on.
    // Script values and versionClass must be set before Open when the first refresh should see
    // them.
    ASSERT_TRUE(page.Create(IDD_COMPESATION_PAGE, &host));
    page.ShowWindow(SW_SHOW);
    PumpAndPaint(page);
  }

  // Marks the log so that a test sees only what follows.
  size_t Mark() {
    // The calls are cleared before the size is taken, so the returned index fits the list of
    // frames whether or not the clearing also empties that list.
    rec::ClearCalls();
    return rec::Sent().size();
  }

  // Declared before the page so that it is destroyed after it, members being destroyed in reverse
  // order.
  touchsim::Controller firmware{rec::BlankController()};
  CWnd& host = SharedHostWindow();
  ProbedPage page;
};

// ---- Edge compensation ------------------------------------------------------------

TEST_F(CompensationPage, EdgeWordsShowAtTheirPositions) {
  // A word is a signed 16-bit percentage and the track bar shows it plus 10. 0xFFF6 is -10 and
  // gives position 0, 0xFFFD is -3 and gives 7, 0x000A gives 20 and zero gives the middle, 10.
  firmware.SetWord(73, 0xFFF6);  // up, -10
  firmware.SetWord(71, 0x000A);  // left, +10
  firmware.SetWord(70, 0xFFFD);  // right, -3
  firmware.SetWord(72, 0x0000);  // bottom
  Open();
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 0);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_LEFT_EDGE), 20);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_RIGHT_EDGE), 7);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_BOTTOM_EDGE), 10);
  for (int track : {IDC_TRACK_UP_EDGE, IDC_TRACK_LEFT_EDGE, IDC_TRACK_RIGHT_EDGE, IDC_TRACK_BOTTOM_EDGE}) {
    HWND t = page.GetDlgItem(track);
    EXPECT_EQ(::SendMessageW(t, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(t, TBM_GETRANGEMAX, 0, 0), 20);
  }
}

TEST_F(CompensationPage, RepaintReadsTheFiveWordsInOrder) {
  Open();
  const size_t mark = Mark();
  page.Invalidate();
  PumpAndPaint(page);
  // Repeats are merged first, so the test fixes the order of the words and not how often one is
  // read in a row.
  EXPECT_EQ(Unique(FramesSince(mark)), kRepaintReads);
}

TEST_F(CompensationPage, LargerAtTheMiddleWritesOneAndShowsEleven) {
  Open();
  ASSERT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 10);
  const size_t mark = Mark();
  // From position 10 one step larger is 11, which is written as 11 - 10 = 1 to parameter 0x49.
  Click(page, IDC_LARGE_BTN1);
  // Write, make permanent, read back; the track bar itself waits for the repaint.
  EXPECT_EQ(FramesSince(mark), (std::vector<std::string>{"SP490001", "GP49"}));
  EXPECT_TRUE(Logged("PermanentParameter"));
  EXPECT_EQ(page.TopEdge(), 1);
  // The value read back is already in TopEdge, but the bar moves no earlier than the next paint.
  // That is why the tests pump before they look at a position.
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 10);
  EXPECT_TRUE(Enabled(page, IDC_LARGE_BTN1));
  PumpAndPaint(page);
  EXPECT_EQ(firmware.Word(73), 0x0001);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 11);
}

TEST_F(CompensationPage, WriteComesBeforeCommitAndReadBack) {
  Open();
  Mark();
  Click(page, IDC_SMALL_BTN3);  // right edge, one step smaller
  const auto names = rec::CallNames();
  const auto permanent = std::find(names.begin(), names.end(), "PermanentParameter");
  ASSERT_NE(permanent, names.end());
  const auto firstSend = std::find(names.begin(), names.end(), "SendData");
  // The search runs backwards to find the last SendData, which is the read back. Below, rend() -
  // lastSend - 1 turns the reverse iterator into a forward index: in a log of three calls whose
  // last is SendData it gives 2. If none is found it gives -1 and the check fails.
  const auto lastSend = std::find(names.rbegin(), names.rend(), "SendData");
  EXPECT_LT(firstSend - names.begin(), permanent - names.begin());
  EXPECT_GT(names.rend() - lastSend - 1, permanent - names.begin());
  // One step below the middle is -1, stored as 0xFFFF in 16 bits.
  EXPECT_EQ(firmware.Word(70), 0xFFFF);
}

// One step button with its track bar at the end it would step past. The parameter is the decimal
// number of the edge's word.
struct BoundCase {
  const char* name;
  int button;
  int track;
  int parameter;
  uint16_t word;  // the word that puts the track bar at its end
};

TEST_F(CompensationPage, StepButtonsAtTheEndSendNothing) {
  const BoundCase cases[] = {
      {"up smaller at 0", IDC_SMALL_BTN1, IDC_TRACK_UP_EDGE, 73, 0xFFF6},
      {"up larger at 20", IDC_LARGE_BTN1, IDC_TRACK_UP_EDGE, 73, 0x000A},
      {"left smaller at 0", IDC_SMALL_BTN2, IDC_TRACK_LEFT_EDGE, 71, 0xFFF6},
      {"bottom larger at 20", IDC_LARGE_BTN4, IDC_TRACK_BOTTOM_EDGE, 72, 0x000A},
  };
  Open();
  for (const auto& c : cases) {
    // The word is changed in the controller behind the page's back, so a repaint is needed to
    // bring the bar to its end. Without it the button would step from the middle and write.
    firmware.SetWord(c.parameter, c.word);
    page.Invalidate();
    PumpAndPaint(page);
    const size_t mark = Mark();
    Click(page, c.button);
    EXPECT_TRUE(FramesSince(mark).empty()) << c.name;
    EXPECT_FALSE(Logged("PermanentParameter")) << c.name;
    EXPECT_TRUE(Enabled(page, c.button)) << c.name;
    EXPECT_EQ(firmware.Word(c.parameter), c.word) << c.name;
    // Back to the middle, so that the next case starts with just its own edge at a limit.
    firmware.SetWord(c.parameter, 0);
  }
}

TEST_F(CompensationPage, ReleasingATrackBarWritesItsWord) {
  Open();
  const size_t mark = Mark();
  // Position 3 stands for 3 - 10 = -7, which is 0xFFF9 as a 16-bit word, and parameter 70 is 46 in
  // hexadecimal.
  ReleaseTrack(page, IDC_TRACK_RIGHT_EDGE, 3);
  EXPECT_EQ(FramesSince(mark), (std::vector<std::string>{"SP46FFF9", "GP46"}));
  EXPECT_EQ(firmware.Word(70), 0xFFF9);
  EXPECT_TRUE(Enabled(page, IDC_TRACK_RIGHT_EDGE));
  PumpAndPaint(page);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_RIGHT_EDGE), 3);

  // The other three edges and their parameters.
  ReleaseTrack(page, IDC_TRACK_UP_EDGE, 20);
  ReleaseTrack(page, IDC_TRACK_LEFT_EDGE, 0);
  ReleaseTrack(page, IDC_TRACK_BOTTOM_EDGE, 12);
  // Positions 20, 0 and 12 stand for +10, -10 and +2. Three different values show that no edge
  // writes to the parameter of another.
  EXPECT_EQ(firmware.Word(73), 0x000A);
  EXPECT_EQ(firmware.Word(71), 0xFFF6);
  EXPECT_EQ(firmware.Word(72), 0x0002);
}

TEST_F(CompensationPage, ReleasingTheThumbWithTheMouseWrites) {
  Open();
  HWND track = page.GetDlgItem(IDC_TRACK_UP_EDGE);
  ::SendMessageW(track, TBM_SETPOS, TRUE, 14);
  RECT thumb{};
  ::SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The centre of the thumb is pressed and let go at the same point, so the bar stays at 14 and
  // the word must be 14 - 10 = 4.
  const LPARAM at = MAKELPARAM((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  const size_t mark = Mark();
  ::PostMessageW(track, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(track, WM_LBUTTONUP, 0, at);
  Pump();
  // at() throws when no frame was sent, which fails the test instead of reading past an empty
  // list.
  EXPECT_EQ(FramesSince(mark).at(0), "SP490004");
  EXPECT_EQ(firmware.Word(73), 0x0004);
}

// End and Home on a track bar end their change at the key-up: one write each, as a release.
TEST_F(CompensationPage, KeysOnATrackBarWriteItsWordOnce) {
  Open();
  HWND track = page.GetDlgItem(IDC_TRACK_UP_EDGE);
  // End moves the bar to 20, written as 0x000A, and Home moves it to 0, written as 0xFFF6. The
  // key-up carries 0xC0000001: repeat count 1 with the two top bits set, which mark a key that was
  // down and is being released.
  size_t mark = Mark();
  ::SendMessageW(track, WM_KEYDOWN, VK_END, 1);
  ::SendMessageW(track, WM_KEYUP, VK_END, 0xC0000001);
  EXPECT_EQ(FramesSince(mark), (std::vector<std::string>{"SP49000A", "GP49"}));
  EXPECT_EQ(firmware.Word(73), 0x000A);
  mark = Mark();
  ::SendMessageW(track, WM_KEYDOWN, VK_HOME, 1);
  ::SendMessageW(track, WM_KEYUP, VK_HOME, 0xC0000001);
  EXPECT_EQ(FramesSince(mark), (std::vector<std::string>{"SP49FFF6", "GP49"}));
  EXPECT_EQ(firmware.Word(73), 0xFFF6);
  EXPECT_TRUE(Enabled(page, IDC_TRACK_UP_EDGE));
}

TEST_F(CompensationPage, UnacknowledgedWriteStopsBeforeCommit) {
  Open();
  // The fault is set after Open, so the page has been filled normally and just the writes fail.
  // Both ways of changing an edge are tried, the release of a bar and a step button.
  firmware.GetFaults().refuseWrites = true;
  for (int action = 0; action < 2; ++action) {
    const size_t mark = Mark();
    if (action == 0)
      ReleaseTrack(page, IDC_TRACK_UP_EDGE, 4);
    else
      Click(page, IDC_LARGE_BTN2);
    const auto frames = FramesSince(mark);
    // Four attempts of the write, then nothing: no commit, no read back.
    ASSERT_EQ(frames.size(), 4u) << action;
    EXPECT_EQ(frames[0].substr(0, 2), "SP");
    EXPECT_FALSE(Logged("PermanentParameter"));
    EXPECT_TRUE(Enabled(page, action == 0 ? IDC_TRACK_UP_EDGE : IDC_LARGE_BTN2));
  }
  // The controller still holds zero for both edges, so none of the repeated attempts got through.
  EXPECT_EQ(firmware.Word(73), 0);
  EXPECT_EQ(firmware.Word(71), 0);
}

TEST_F(CompensationPage, WithoutAControllerEveryEdgeShowsTheMiddle) {
  // The words differ from zero on purpose: position 0 is seen first, so a later 10 shows that the
  // bars were set to the middle and did not merely stay there.
  firmware.SetWord(73, 0xFFF6);
  firmware.SetWord(70, 0x0005);
  Open();
  ASSERT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 0);
  // Zero means that no controller is chosen; the numbers of real ones start at 1.
  CurrentControllerNumber = 0;
  const size_t mark = Mark();
  page.Invalidate();
  PumpAndPaint(page);
  for (int track : {IDC_TRACK_UP_EDGE, IDC_TRACK_LEFT_EDGE, IDC_TRACK_RIGHT_EDGE, IDC_TRACK_BOTTOM_EDGE})
    EXPECT_EQ(TrackPosition(page, track), 10);
  // The handlers only re-enable their control.
  ReleaseTrack(page, IDC_TRACK_UP_EDGE, 2);
  Click(page, IDC_LARGE_BTN3);
  PumpAndPaint(page);
  EXPECT_TRUE(FramesSince(mark).empty());
  EXPECT_FALSE(Logged("PermanentParameter"));
  EXPECT_TRUE(Enabled(page, IDC_TRACK_UP_EDGE));
  EXPECT_TRUE(Enabled(page, IDC_LARGE_BTN3));
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 10);
}

TEST_F(CompensationPage, MissingControllerShowsTheReadBackOfOne) {
  // The library has no controller at index 0: reads give 1, writes "succeed".
  CurrentControllerNumber = 1;
  // Number 1 stays chosen while the library lists no panels, which is a different state from
  // number 0: the page still reads and writes. The 1 it reads puts the bar at 1 + 10 = 11, and
  // after a step down to 10 the repaint reads 1 again and returns it to 11.
  rec::CurrentScript().touchPanels = 0;
  Open();
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 11);
  Click(page, IDC_SMALL_BTN1);
  PumpAndPaint(page);
  EXPECT_EQ(TrackPosition(page, IDC_TRACK_UP_EDGE), 11);
}

// ---- Sensitivity ------------------------------------------------------------------

TEST_F(CompensationPage, SenseLevelSelectsItsItem) {
  // The pairs are a word and the list item it selects. 149 still selects item 0 while 150 and 151
  // select item 1, so 150 is the lower bound of "200". 850 selects item 6, so the choice does not
  // simply go to the nearest level.
  const std::pair<uint16_t, int> cases[] = {{600, 4}, {1000, 6}, {149, 0}, {151, 1}, {150, 1}, {850, 6}};
  Open();
  // The items come from the template's initial data, in their order.
  const wchar_t* items[] = {L"Lowest--100", L"200", L"300", L"400", L"Normal--600", L"800", L"Highest-1000"};
  HWND combo = page.GetDlgItem(IDC_SENSITIVITY_COMBO);
  ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 7);
  for (int k = 0; k < 7; ++k) {
    wchar_t text[32] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, items[k]);
  }
  for (const auto& [word, item] : cases) {
    firmware.SetWord(62, word);
    page.Invalidate();
    PumpAndPaint(page);
    EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), item) << word;
  }
}

TEST_F(CompensationPage, ChoosingASensitivityWritesItsLevel) {
  Open();
  const size_t mark = Mark();
  // Item 5 stands for 800, which is 0x0320, and the parameter 3E is 62. As with the edges, the
  // write is followed by a read of the same word.
  ChooseItem(page, IDC_SENSITIVITY_COMBO, 5);  // "800"
  EXPECT_EQ(FramesSince(mark), (std::vector<std::string>{"SP3E0320", "GP3E"}));
  EXPECT_EQ(page.SenseLevel(), 800);
  EXPECT_TRUE(Enabled(page, IDC_SENSITIVITY_COMBO));
  PumpAndPaint(page);
  EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), 5);

  // With writes refused the page must keep the level it last read, 800, although the list itself
  // already shows the item the user picked.
  firmware.GetFaults().refuseWrites = true;
  ChooseItem(page, IDC_SENSITIVITY_COMBO, 0);
  EXPECT_EQ(firmware.Word(62), 800);
  EXPECT_EQ(page.SenseLevel(), 800);
  EXPECT_TRUE(Enabled(page, IDC_SENSITIVITY_COMBO));
  page.Invalidate();  // the next repaint shows the controller's value again
  PumpAndPaint(page);
  EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), 5);
}

TEST_F(CompensationPage, BeforeAnyReadTheSenseLevelIsNormal) {
  // No controller is chosen before the page is created, so the level shown is the page's own
  // starting value, 600, which is item 4.
  CurrentControllerNumber = 0;
  Open();
  EXPECT_EQ(page.SenseLevel(), 600);
  EXPECT_EQ(ComboSelection(page, IDC_SENSITIVITY_COMBO), 4);
}

// ---- HID mode ---------------------------------------------------------------------

TEST_F(CompensationPage, OlderClassesShowMouseAutomaticAndLocked) {
  page.versionClass = 2003;
  // A report id of 3 would check the digitizer radio if it were read. Mouse being checked shows
  // that this version class does not look at the id at all.
  rec::CurrentScript().reportId = 3;
  Open();
  EXPECT_TRUE(Checked(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_TRUE(Checked(page, IDC_AUTO_HID));
  EXPECT_FALSE(Enabled(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Enabled(page, IDC_DIGITIZER_HID));
  EXPECT_FALSE(Enabled(page, IDC_AUTO_HID));
  EXPECT_EQ(page.HidModeShown(), 2);
  // The log is cleared after opening, so the two checks below speak about a plain repaint.
  Mark();
  page.Invalidate();
  PumpAndPaint(page);
  EXPECT_TRUE(Logged("AutoSetTouchMode"));
  EXPECT_FALSE(Logged("GetReportID"));
}

TEST_F(CompensationPage, DigitizerClassByHandShowsTheReportId) {
  page.versionClass = 2006;
  // With the automatic setting off, the radios follow the report id: 3 is the digitizer and 2 the
  // mouse. They stay enabled so that the user can choose.
  rec::CurrentScript().autoSetHidReg = 0;
  rec::CurrentScript().reportId = 3;
  Open();
  EXPECT_TRUE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_FALSE(Checked(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Checked(page, IDC_AUTO_HID));
  EXPECT_TRUE(Enabled(page, IDC_MOUSE_HID));
  EXPECT_TRUE(Enabled(page, IDC_DIGITIZER_HID));

  rec::CurrentScript().reportId = 2;
  page.Invalidate();
  PumpAndPaint(page);
  EXPECT_TRUE(Checked(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Checked(page, IDC_DIGITIZER_HID));

  // A failed read must clear both radios instead of leaving the last known mode on show, and the
  // shown mode becomes -1.
  rec::CurrentScript().reportId = -1;  // the read fails
  page.Invalidate();
  PumpAndPaint(page);
  EXPECT_FALSE(Checked(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_EQ(page.HidModeShown(), -1);
}

TEST_F(CompensationPage, DigitizerClassAutomaticLocksTheRadios) {
  page.versionClass = 2006;
  // With the automatic setting on, the digitizer radio is checked without asking for the report
  // id. The automatic box itself stays enabled, since it is the way back to choosing by hand.
  rec::CurrentScript().autoSetHidReg = 1;
  Open();
  EXPECT_TRUE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_TRUE(Checked(page, IDC_AUTO_HID));
  EXPECT_FALSE(Enabled(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Enabled(page, IDC_DIGITIZER_HID));
  EXPECT_TRUE(Enabled(page, IDC_AUTO_HID));
  Mark();
  page.Invalidate();
  PumpAndPaint(page);
  EXPECT_FALSE(Logged("GetReportID"));
}

TEST_F(CompensationPage, UncheckingAutoFreesTheRadiosWithoutAController) {
  page.versionClass = 2006;
  rec::CurrentScript().autoSetHidReg = 1;
  Open();
  ASSERT_FALSE(Enabled(page, IDC_MOUSE_HID));
  // The controller is taken away after the page was opened with its radios locked, so the click
  // has to work on the setting alone.
  CurrentControllerNumber = 0;
  Mark();
  Click(page, IDC_AUTO_HID);
  // The whole log is compared, so order and number of calls both count: the setting is stored, the
  // library is told to act on it, and it is read back to decide the state of the radios.
  EXPECT_EQ(rec::Calls(),
            (std::vector<std::string>{"SetAutoSetHidReg(0)", "AutoSetTouchMode()", "GetAutoSetHidReg()"}));
  EXPECT_TRUE(Enabled(page, IDC_MOUSE_HID));
  EXPECT_TRUE(Enabled(page, IDC_DIGITIZER_HID));
  EXPECT_FALSE(Checked(page, IDC_AUTO_HID));

  Click(page, IDC_AUTO_HID);  // and on again
  EXPECT_FALSE(Enabled(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Enabled(page, IDC_DIGITIZER_HID));
  EXPECT_TRUE(Checked(page, IDC_AUTO_HID));
  EXPECT_EQ(rec::CurrentScript().autoSetHidReg, 1);
}

TEST_F(CompensationPage, NoControllerShowsOnlyTheAutomaticChoice) {
  CurrentControllerNumber = 0;
  rec::CurrentScript().autoSetHidReg = 1;
  page.versionClass = 2006;
  Open();
  EXPECT_TRUE(Checked(page, IDC_DIGITIZER_HID));
  // No mode is known without a controller, hence -1, even though the digitizer radio is checked
  // because of the automatic setting.
  EXPECT_EQ(page.HidModeShown(), -1);
  EXPECT_FALSE(Logged("AutoSetTouchMode"));

  rec::CurrentScript().autoSetHidReg = 0;
  page.Invalidate();
  PumpAndPaint(page);
  EXPECT_FALSE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_FALSE(Checked(page, IDC_MOUSE_HID));

  // With automatic mode on again the refresh checks its radio and leaves the other as it is.
  ::CheckDlgButton(page.m_hWnd, IDC_MOUSE_HID, BST_CHECKED);
  rec::CurrentScript().autoSetHidReg = 1;
  page.Invalidate();
  PumpAndPaint(page);
  EXPECT_TRUE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_TRUE(Checked(page, IDC_MOUSE_HID));
}

TEST_F(CompensationPage, RadiosByHandWriteTheReportId) {
  page.versionClass = 2006;
  rec::CurrentScript().autoSetHidReg = 0;
  // Starting from the mouse id, the first click is a real change to 3 and the second one goes back
  // to 2.
  rec::CurrentScript().reportId = 2;
  Open();
  Mark();
  Click(page, IDC_DIGITIZER_HID);
  EXPECT_TRUE(Logged("SetReportID"));
  EXPECT_TRUE(Logged("PermanentParameter"));
  EXPECT_EQ(rec::CurrentScript().reportId, 3);
  // The repaint reads the id again, so the radios checked below show what the script holds and not
  // just what the click did to them.
  PumpAndPaint(page);
  EXPECT_TRUE(Checked(page, IDC_DIGITIZER_HID));
  EXPECT_FALSE(Checked(page, IDC_MOUSE_HID));

  Click(page, IDC_MOUSE_HID);
  EXPECT_EQ(rec::CurrentScript().reportId, 2);
  PumpAndPaint(page);
  EXPECT_TRUE(Checked(page, IDC_MOUSE_HID));
  EXPECT_FALSE(Checked(page, IDC_DIGITIZER_HID));
}

TEST_F(CompensationPage, RadiosInAutomaticModeLeaveItToTheLibrary) {
  page.versionClass = 2006;
  rec::CurrentScript().autoSetHidReg = 0;
  Open();
  // The page was drawn with the setting off and its radios free. The handler has to read the
  // setting again at the click, or it would write a report id while automatic mode is on.
  rec::CurrentScript().autoSetHidReg = 1;  // switched on elsewhere
  Mark();
  Click(page, IDC_DIGITIZER_HID);
  EXPECT_EQ(rec::Calls(), (std::vector<std::string>{"GetAutoSetHidReg()", "AutoSetTouchMode()"}));
}

TEST_F(CompensationPage, RadioWithoutAControllerTakesItsCheckBack) {
  page.versionClass = 2006;
  rec::CurrentScript().autoSetHidReg = 0;
  CurrentControllerNumber = 0;
  // Nothing can be written without a controller, so the check that the click puts on the radio has
  // to be taken off again, and neither the report id nor the touch mode is touched.
  Open();
  for (int radio : {IDC_DIGITIZER_HID, IDC_MOUSE_HID}) {
    Mark();
    Click(page, radio);
    EXPECT_FALSE(Checked(page, radio)) << radio;
    EXPECT_FALSE(Logged("SetReportID"));
    EXPECT_FALSE(Logged("AutoSetTouchMode"));
  }
}

// One state of the filter driver and what a click on the mouse radio should lead to: setups is the
// expected number of HID setups and messages the expected number of message boxes.
struct FilterCase {
  const char* name;
  long scanHidStatus;
  int hidPanels;
  int filterNumber;
  int administrator;
  int setups;
  size_t messages;
};

// Something happens just when the scan status is not 0 and the number of HID panels differs from
// the number of installed filters, in either direction: 1 against 0 and 0 against 3 both count. An
// administrator then gets the setup, anyone else the message.
TEST_F(CompensationPage, MouseChoiceInstallsTheFilterDriverOrAsksForAnAdministrator) {
  const FilterCase cases[] = {
      {"status 0", 0, 2, 0, 0, 0, 0},          {"status 0, administrator", 0, 2, 0, 1, 0, 0},
      {"counts equal", 2, 1, 1, 0, 0, 0},      {"administrator", 2, 1, 0, 1, 1, 0},
      {"not administrator", 2, 1, 0, 0, 0, 1}, {"other status", 234, 0, 3, 0, 0, 1},
  };
  // The outcome must be the same with and without a chosen controller, so the whole table runs
  // twice.
  for (int controller : {1, 0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (controller ? "" : ", no controller"));
      CurrentControllerNumber = controller;
      ScanHidStatus = c.scanHidStatus;
      rec::CurrentScript().hidTouchPanels = c.hidPanels;
      rec::CurrentScript().filterDriverInstallNumber = c.filterNumber;
      // A new page for each case starts with no setups and no messages recorded, so the counts
      // belong to this click alone.
      ProbedPage probed;
      probed.administrator = c.administrator;
      ASSERT_TRUE(probed.Create(IDD_COMPESATION_PAGE, &host));
      Mark();
      Click(probed, IDC_MOUSE_HID);
      EXPECT_EQ(probed.hidSetups, c.setups);
      ASSERT_EQ(probed.messages.size(), c.messages);
      // Status 0 settles the matter before the panels are counted, even though 2 panels against 0
      // filters would otherwise call for a setup.
      if (c.scanHidStatus == 0) {
        EXPECT_FALSE(Logged("GetHIDTouchPanels"));
      }
      if (!probed.messages.empty()) {
        const auto& m = probed.messages[0];
        EXPECT_EQ(m.owner, probed.m_hWnd);
        EXPECT_EQ(m.caption, L"Message");
        EXPECT_EQ(m.type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(m.text,
                  L"Please enter \"Administrator privilege\" account.\n"
                  L"To install filter driver properly.\n"
                  L"Login \"Administrator privilege\" account and run this again.");
      }
      probed.DestroyWindow();
    }
  }
}

TEST_F(CompensationPage, TheRealHidSetupRescansAtOnce) {
  // Status, counts and administrator are chosen to reach the setup: status 2, one panel, no
  // filter. With realHidSetup set, the setup is still counted and must also leave a ScanAllDevice
  // in the log.
  ScanHidStatus = 2;
  rec::CurrentScript().hidTouchPanels = 1;
  rec::CurrentScript().filterDriverInstallNumber = 0;
  page.administrator = 1;
  page.realHidSetup = true;
  Open();
  Mark();
  Click(page, IDC_MOUSE_HID);
  EXPECT_EQ(page.hidSetups, 1);
  EXPECT_TRUE(Logged("ScanAllDevice"));
}

// ---- Linearization ----------------------------------------------------------------

TEST_F(CompensationPage, LinearizationButtonsRunCalibrixAndReadAgain) {
  // Two panels with the second one chosen make the index visible: number 2 has to become -D1, as
  // the program counts displays of the command line from 0 and the page from 1.
  rec::CurrentScript().touchPanels = 2;
  CurrentControllerNumber = 2;
  Open();
  const struct {
    int button;
    const char* line;
  } cases[] = {{IDC_CALIB_4, "ExecuteCalibration(Calibrix.exe -D1 -4 -S -I)"},
               {IDC_PTS25, "ExecuteCalibration(Calibrix.exe -D1 -25 -S -I)"}};
  for (const auto& c : cases) {
    const size_t mark = Mark();
    Click(page, c.button);
    const auto calls = rec::Calls();
    const auto run = std::find(calls.begin(), calls.end(), c.line);
    // Stops here if the run is missing; the log holds the complete command line, so a changed
    // option or their order fails as well.
    ASSERT_NE(run, calls.end()) << c.line;
    // The page is read again at once, before any message is processed.
    EXPECT_EQ(Unique(FramesSince(mark)), kRepaintReads);
    EXPECT_TRUE(Enabled(page, c.button));
  }
  // 0 is no controller and 3 is one past the two panels. Both must be stopped before the
  // calibration program is started.
  for (int number : {0, 3}) {
    CurrentControllerNumber = number;
    Mark();
    Click(page, IDC_CALIB_4);
    Click(page, IDC_PTS25);
    EXPECT_FALSE(Logged("ExecuteCalibration")) << number;
  }
}

// ---- Texts ------------------------------------------------------------------------

TEST_F(CompensationPage, TextsComeFromTheLanguageFile) {
  Open();
  EXPECT_EQ(ControlText(page, IDC_UP_EDGE), L"Top edge");
  EXPECT_EQ(ControlText(page, IDC_COMPESATION_STATIC), L"Edge compensation");
  EXPECT_EQ(ControlText(page, IDC_CALIB_4), L"9-point linearization");  // from GENERAL_PAGE
  EXPECT_EQ(ControlText(page, IDC_PTS25), L"25-point linearization");
  EXPECT_EQ(ControlText(page, IDC_LARGE_BTN4), L"Larger");
  EXPECT_EQ(ControlText(page, IDC_HID_MODE_STATIC), L"Hid Mode");
  EXPECT_EQ(ControlText(page, IDC_MOUSE_HID), L"Mouse HID");
  // Font only: the template's texts stay.
  EXPECT_EQ(ControlText(page, IDC_UP_EDGE_MIN), L"-10%");
  EXPECT_EQ(ControlText(page, IDC_BOTTOM_EDGE_MAX), L"10%");
  // A sample of labels, buttons, scale texts and the list, since controls that keep their template
  // text still have to take the shared font.
  for (int id : {IDC_UP_EDGE, IDC_SMALL_BTN1, IDC_HID_MODE_STATIC, IDC_AUTO_HID, IDC_UP_EDGE_MIN, IDC_BOTTOM_EDGE_MAX,
                 IDC_SENSITIVITY_COMBO}) {
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(page.GetDlgItem(id), WM_GETFONT, 0, 0)), UiFont) << id;
  }
}

// Records, in order, the fonts and texts the page's controls receive.
struct FontAndTextRecorder {
  // The members are static because a Windows hook is a plain callback with no argument for an
  // object. A test must set page and clear seen before it installs the hook.
  static inline HWND page = nullptr;
  static inline std::vector<std::pair<int, char>> seen;  // control id, 'F' font / 'T' text
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Only direct children of the page are recorded. The hook sees a sent message before its
    // window does, so the order in seen is the order of sending.
    if (code == HC_ACTION && ::GetParent(m->hwnd) == page) {
      if (m->message == WM_SETFONT) seen.emplace_back(::GetDlgCtrlID(m->hwnd), 'F');
      if (m->message == WM_SETTEXT) seen.emplace_back(::GetDlgCtrlID(m->hwnd), 'T');
    }
    // The message is passed on whether or not it was recorded, so other hooks on this thread still
    // get it.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
};

TEST_F(CompensationPage, LanguageUpdateGivesFontThenTextInItsOrder) {
  Open();
  FontAndTextRecorder::page = page.m_hWnd;
  FontAndTextRecorder::seen.clear();
  // Installed after Open, so the fonts and texts given at creation are not recorded. The hook is
  // limited to this thread, which owns the page, and therefore needs no module handle.
  HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &FontAndTextRecorder::Hook, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  page.UpdateGUILanguage();
  ::UnhookWindowsHookEx(hook);

  // Twenty controls get a font and then a text, followed by nine that get a font alone, which
  // makes 49 entries. The vectors are compared whole, so a control that is added, dropped or moved
  // in UpdateGUILanguage has to be changed here too.
  std::vector<std::pair<int, char>> expected;
  for (int id : {IDC_COMPESATION_STATIC, IDC_SENSITIVITY_STATIC, IDC_UP_EDGE,       IDC_LEFT_EDGE,
                 IDC_RIGHT_EDGE,         IDC_BOTTOM_EDGE,        IDC_CALIB_4,       IDC_PTS25,
                 IDC_LARGE_BTN1,         IDC_LARGE_BTN2,         IDC_LARGE_BTN3,    IDC_LARGE_BTN4,
                 IDC_SMALL_BTN1,         IDC_SMALL_BTN2,         IDC_SMALL_BTN3,    IDC_SMALL_BTN4,
                 IDC_HID_MODE_STATIC,    IDC_AUTO_HID,           IDC_DIGITIZER_HID, IDC_MOUSE_HID}) {
    expected.emplace_back(id, 'F');
    expected.emplace_back(id, 'T');
  }
  for (int id : {1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, IDC_SENSITIVITY_COMBO}) {
    expected.emplace_back(id, 'F');
  }
  EXPECT_EQ(FontAndTextRecorder::seen, expected);
}

TEST_F(CompensationPage, MissingKeysLeaveEmptyTextsAndANewLanguageApplies) {
  // This file has a single key, so every other label checked must come out empty; the text of the
  // dialog template is not kept as a fallback.
  UseLanguageFile(L"comp-page-test-sparse.ini", {L"[COMPESATION_PAGE]", L"IDC_LEFT_EDGE=Gauche"});
  Open();
  EXPECT_EQ(ControlText(page, IDC_UP_EDGE), L"");
  EXPECT_EQ(ControlText(page, IDC_CALIB_4), L"");
  EXPECT_EQ(ControlText(page, IDC_LEFT_EDGE), L"Gauche");
  UseLanguageFile(L"comp-page-test.ini", EnglishTexts());
  // The page stays open while the file changes, so this call alone has to fill the labels that
  // were empty and replace the one that was not.
  page.UpdateGUILanguage();
  EXPECT_EQ(ControlText(page, IDC_UP_EDGE), L"Top edge");
  EXPECT_EQ(ControlText(page, IDC_LEFT_EDGE), L"Left edge");
}

}  // namespace
