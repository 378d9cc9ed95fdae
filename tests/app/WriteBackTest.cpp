// Leaving with Cancel: the eleven write-back calls, in their order, against the recording
// stand-in of the touch library.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Recorder.h"
#include "pages/base/AppState.h"
#include "app/WriteBack.h"

namespace {

// The calls that carry the write-back (the bracket's own calls left out).
std::vector<std::string> WriteBackCalls() {
  static const std::set<std::string> kept = {
      "SetSoundType",       "SetSoundDuration",   "SetSoundFrequency",   "SendData",
      "SetReportMode",      "SetRightClickCount", "SetDoubleClickSpeed", "SetDoubleClickArea",
      "PermanentParameter", "SetPendownSound",    "SetPenupSound",       "OpenController",
  };
  std::vector<std::string> result;
  for (const std::string& call : sensilink_recorder::Calls())
    if (kept.count(call.substr(0, call.find('(')))) result.push_back(call);
  return result;
}

// The library's values and, captured at index `index`, the controller on COM6.
void FillSnapshot(BYTE taken, int index = 1) {
  SettingsSnapshot.SoundType = 2;
  SettingsSnapshot.SoundDuration = 150;
  SettingsSnapshot.SoundFrequency = 2000;
  SettingsSnapshot.PendownSound = 0x1FF;  // only the low 8 bits reach the library
  SettingsSnapshot.PenupSound = 0x100;
  SettingsSnapshot.DoubleClickSpeed = 4;
  SettingsSnapshot.DoubleClickArea = 5;
  CapturedController controller;
  controller.index = index;
  controller.port = "COM6";
  controller.name = "TOUCHPANEL-2";
  controller.RightClickEnable = 1;
  controller.ReportMode = 1;
  controller.RightClickCount = 3;
  SettingsSnapshot.Controllers = {controller};
  SettingsSnapshot.Taken = taken;
}

class WriteBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sensilink_recorder::Reset();
    sensilink_recorder::CurrentScript().touchPanels = 2;
    sensilink_recorder::CurrentScript().controllerPorts = {{0, "COM5"}, {1, "COM6"}};
    sensilink_recorder::CurrentScript().controllerNames = {{0, "SERPANEL-1"}, {1, "TOUCHPANEL-2"}};
    sensilink_recorder::CurrentScript().replyFunction = [](SL_HANDLE, const sensilink_recorder::Bytes&, int) {
      return sensilink_recorder::Bytes{0x01, '0', 0x0D};
    };
  }
  void TearDown() override {
    SettingsSnapshot = {};
    CurrentControllerNumber = 0;
  }
};

// The controller captured at index 1 and still there: index 1 everywhere.
const std::vector<std::string> kElevenCallsForIndexOne = {
    "SetSoundType(2)",
    "SetSoundDuration(150)",
    "SetSoundFrequency(2000)",
    "OpenController(1)",
    "SendData(100, 01 53 50 33 38 30 30 30 31 0D)",  // parameter 56 := 1
    "OpenController(1)",
    "SetReportMode(100, 1)",
    "OpenController(1)",
    "SetRightClickCount(100, 3)",
    "OpenController(1)",
    "SetDoubleClickSpeed(4)",
    "OpenController(1)",
    "SetDoubleClickArea(5)",
    "OpenController(1)",
    "PermanentParameter(100)",
    "SetPendownSound(255)",
    "SetPenupSound(0)",
};

// FillSnapshot's library values around the given controller calls.
std::vector<std::string> WithLibraryCalls(std::vector<std::string> controllerCalls) {
  std::vector<std::string> calls = {"SetSoundType(2)", "SetSoundDuration(150)", "SetSoundFrequency(2000)"};
  calls.insert(calls.end(), controllerCalls.begin(), controllerCalls.end());
  calls.insert(calls.end(), {"SetPendownSound(255)", "SetPenupSound(0)"});
  return calls;
}

// One controller's write-back: word 56 (0 or 1), report mode, right-click count, the
// library's double-click pair when `doubleClick`, and the commit, all at `index`.
std::vector<std::string> ControllerCalls(int index, int word56, int mode, int count, bool doubleClick) {
  const std::string open = "OpenController(" + std::to_string(index) + ")";
  std::vector<std::string> calls = {
      open, "SendData(100, 01 53 50 33 38 30 30 30 3" + std::to_string(word56) + " 0D)",
      open, "SetReportMode(100, " + std::to_string(mode) + ")",
      open, "SetRightClickCount(100, " + std::to_string(count) + ")",
  };
  if (doubleClick) calls.insert(calls.end(), {open, "SetDoubleClickSpeed(4)", open, "SetDoubleClickArea(5)"});
  calls.insert(calls.end(), {open, "PermanentParameter(100)"});
  return calls;
}

}  // namespace

TEST_F(WriteBackTest, CancelWritesTheSnapshotBackToTheControllerItWasReadFrom) {
  FillSnapshot(1);
  CurrentControllerNumber = 2;
  FinishMainDialog(IDCANCEL);
  EXPECT_EQ(WriteBackCalls(), kElevenCallsForIndexOne);
}

TEST_F(WriteBackTest, NothingIsWrittenWithoutSnapshotControllerOrCancel) {
  struct Case {
    const char* name;
    BYTE taken;
    int controller;
    INT_PTR result;
  };
  const Case cases[] = {
      {"no controller current", 1, 0, IDCANCEL}, {"snapshot not taken", 0, 2, IDCANCEL}, {"neither", 0, 0, IDCANCEL},
      {"OK keeps what is in force", 1, 2, IDOK}, {"dialog not created", 1, 2, -1},
  };
  for (const Case& c : cases) {
    sensilink_recorder::ClearCalls();
    FillSnapshot(c.taken);
    CurrentControllerNumber = c.controller;
    FinishMainDialog(c.result);
    EXPECT_TRUE(sensilink_recorder::Calls().empty()) << c.name;
  }
}

TEST_F(WriteBackTest, EveryCallIsMadeWhateverTheOnesBeforeReturned) {
  FillSnapshot(1);
  CurrentControllerNumber = 2;
  sensilink_recorder::CurrentScript().openResult = SL_INVALID_HANDLE;
  sensilink_recorder::CurrentScript().setterResult = 0;
  WriteBackSettingsSnapshot();
  const std::vector<std::string> expected = {
      "SetSoundType(2)",   "SetSoundDuration(150)", "SetSoundFrequency(2000)", "OpenController(1)",
      "OpenController(1)", "OpenController(1)",     "OpenController(1)",       "OpenController(1)",
      "OpenController(1)", "SetPendownSound(255)",  "SetPenupSound(0)",
  };
  EXPECT_EQ(WriteBackCalls(), expected);
}

TEST_F(WriteBackTest, ACapturedControllerGetsItsOwnValuesWhicheverIsCurrentAtCancel) {
  // SERPANEL-1 was shown (and captured) at start; the user then chose the second row
  // and cancelled without the Settings page showing it: the second controller keeps
  // what it holds.
  FillSnapshot(1, 0);
  SettingsSnapshot.Controllers[0].port = "COM5";
  SettingsSnapshot.Controllers[0].name = "SERPANEL-1";
  SettingsSnapshot.Controllers[0].RightClickEnable = 0;
  SettingsSnapshot.Controllers[0].RightClickCount = 120;
  CurrentControllerNumber = 2;
  FinishMainDialog(IDCANCEL);
  EXPECT_EQ(WriteBackCalls(), WithLibraryCalls(ControllerCalls(0, 0, 1, 120, true)));
}

TEST_F(WriteBackTest, EveryCapturedControllerGetsItsOwnValuesTheLibraryValuesOnce) {
  FillSnapshot(1, 1);
  CapturedController first;
  first.index = 0;
  first.port = "COM5";
  first.name = "SERPANEL-1";
  first.RightClickEnable = 0;
  first.ReportMode = 0;
  first.RightClickCount = 120;
  SettingsSnapshot.Controllers.insert(SettingsSnapshot.Controllers.begin(), first);
  CurrentControllerNumber = 1;
  FinishMainDialog(IDCANCEL);
  std::vector<std::string> both = ControllerCalls(0, 0, 0, 120, true);
  const std::vector<std::string> second = ControllerCalls(1, 1, 1, 3, false);
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(WriteBackCalls(), WithLibraryCalls(both));
}

TEST_F(WriteBackTest, ARescanThatRenumbersCannotMisleadTheWriteBack) {
  struct Case {
    const char* name;
    std::map<int, std::string> ports;
    std::map<int, std::string> names;
    int panels;
    const char* expectedOpen;  // null: nothing written to a controller
  };
  const Case cases[] = {
      // COM5 went away: TOUCHPANEL-2 on COM6 is now the first.
      {"moved to index 0", {{0, "COM6"}}, {{0, "TOUCHPANEL-2"}}, 1, "OpenController(0)"},
      // Another panel took index 1; COM6 now comes first.
      {"index taken by another",
       {{0, "COM6"}, {1, "COM7"}},
       {{0, "TOUCHPANEL-2"}, {1, "TOUCHPANEL-2"}},
       2,
       "OpenController(0)"},
      // A different panel on the same port is not the one captured.
      {"same port, other panel", {{0, "COM5"}, {1, "COM6"}}, {{0, "SERPANEL-1"}, {1, "OTHER"}}, 2, nullptr},
      {"gone", {{0, "COM5"}}, {{0, "SERPANEL-1"}}, 1, nullptr},
  };
  for (const Case& c : cases) {
    sensilink_recorder::ClearCalls();
    sensilink_recorder::CurrentScript().touchPanels = c.panels;
    sensilink_recorder::CurrentScript().controllerPorts = c.ports;
    sensilink_recorder::CurrentScript().controllerNames = c.names;
    FillSnapshot(1, 1);
    CurrentControllerNumber = 1;
    WriteBackSettingsSnapshot();
    std::vector<std::string> calls = WriteBackCalls();
    if (c.expectedOpen) {
      std::vector<std::string> expected = kElevenCallsForIndexOne;
      for (std::string& call : expected)
        if (call == "OpenController(1)") call = c.expectedOpen;
      EXPECT_EQ(calls, expected) << c.name;
    } else {
      // Only the library's values; the double-click ones through the current controller.
      const std::vector<std::string> expected = {
          "SetSoundType(2)",       "SetSoundDuration(150)",  "SetSoundFrequency(2000)",
          "OpenController(0)",     "SetDoubleClickSpeed(4)", "OpenController(0)",
          "SetDoubleClickArea(5)", "SetPendownSound(255)",   "SetPenupSound(0)",
      };
      EXPECT_EQ(calls, expected) << c.name;
    }
  }
}

TEST_F(WriteBackTest, ValuesNeverCapturedAreNotWritten) {
  // The Settings page initialized with no controller current: no controller values and
  // no double-click values were read, so only the library's sound values go back, even
  // though a controller is current now. A controller whose report-mode read failed gets
  // the other two values.
  SettingsSnapshot = {};
  SettingsSnapshot.SoundType = 1;
  SettingsSnapshot.Taken = 1;
  CurrentControllerNumber = 1;
  sensilink_recorder::CurrentScript().touchPanels = 1;
  WriteBackSettingsSnapshot();
  EXPECT_EQ(WriteBackCalls(),
            (std::vector<std::string>{"SetSoundType(1)", "SetSoundDuration(0)", "SetSoundFrequency(0)",
                                      "SetPendownSound(0)", "SetPenupSound(0)"}));

  sensilink_recorder::ClearCalls();
  FillSnapshot(1, 1);
  SettingsSnapshot.Controllers[0].ReportMode.reset();
  sensilink_recorder::CurrentScript().touchPanels = 2;
  WriteBackSettingsSnapshot();
  std::vector<std::string> expected = kElevenCallsForIndexOne;
  expected.erase(expected.begin() + 5, expected.begin() + 7);  // OpenController(1), SetReportMode
  EXPECT_EQ(WriteBackCalls(), expected);
}
