// Leaving with Cancel: the eleven write-back calls, in their order, against the recording
// stand-in of the touch library.
#include <gtest/gtest.h>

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

void FillSnapshot(BYTE taken) {
  SettingsSnapshot.SoundType = 2;
  SettingsSnapshot.SoundDuration = 150;
  SettingsSnapshot.SoundFrequency = 2000;
  SettingsSnapshot.RightClickEnable = 1;
  SettingsSnapshot.ReportMode = 1;
  SettingsSnapshot.RightClickCount = 3;
  SettingsSnapshot.PendownSound = 0x1FF;  // only the low 8 bits reach the library
  SettingsSnapshot.PenupSound = 0x100;
  SettingsSnapshot.DoubleClickSpeed = 4;
  SettingsSnapshot.DoubleClickArea = 5;
  SettingsSnapshot.Taken = taken;
}

class WriteBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sensilink_recorder::Reset();
    sensilink_recorder::CurrentScript().touchPanels = 2;
    sensilink_recorder::CurrentScript().replyFunction = [](SL_HANDLE, const sensilink_recorder::Bytes&, int) {
      return sensilink_recorder::Bytes{0x01, '0', 0x0D};
    };
  }
  void TearDown() override {
    SettingsSnapshot = {};
    CurrentControllerNumber = 0;
  }
};

// With controller 2 current: index 1 everywhere.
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

}  // namespace

TEST_F(WriteBackTest, CancelWritesTheSnapshotBackToTheCurrentController) {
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

TEST_F(WriteBackTest, FieldsNeverCapturedGoBackAsZero) {
  // The Settings page captured with no controller current: the controller fields kept
  // their start value 0, and a controller chosen later gets those zeros.
  SettingsSnapshot = {};
  SettingsSnapshot.SoundType = 1;
  SettingsSnapshot.Taken = 1;
  CurrentControllerNumber = 1;
  sensilink_recorder::CurrentScript().touchPanels = 1;
  WriteBackSettingsSnapshot();
  const std::vector<std::string> expected = {
      "SetSoundType(1)",
      "SetSoundDuration(0)",
      "SetSoundFrequency(0)",
      "OpenController(0)",
      "SendData(100, 01 53 50 33 38 30 30 30 30 0D)",
      "OpenController(0)",
      "SetReportMode(100, 0)",
      "OpenController(0)",
      "SetRightClickCount(100, 0)",
      "OpenController(0)",
      "SetDoubleClickSpeed(0)",
      "OpenController(0)",
      "SetDoubleClickArea(0)",
      "OpenController(0)",
      "PermanentParameter(100)",
      "SetPendownSound(0)",
      "SetPenupSound(0)",
  };
  EXPECT_EQ(WriteBackCalls(), expected);
}
