// Controller operations against the recording library: exact call orders of the
// ServiceBracket, success and failure values, the protocol's attempts and buffers.
#include "ControllerOperations.h"
#include "Protocol.h"
#include "Recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#ifdef _WIN32
#include <windows.h>
#endif
#include <string>
#include <vector>

namespace rec = sensilink_recorder;
using Calls = std::vector<std::string>;

namespace {

class Operations : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().touchPanels = 2;
    rec::CurrentScript().openResult = 100;
    SetPlPause([](int ms) { rec::Note("Pause(" + std::to_string(ms) + ")"); });
  }
  void TearDown() override { SetPlPause({}); }
  static rec::Script& S() { return rec::CurrentScript(); }
  static void Reply(const std::string& bytes) { S().replies.emplace_back(bytes.begin(), bytes.end()); }
};

// Bracket pieces for controller index 1 on handle 100.
const Calls kOpen = {"GetTouchPanels()", "OpenController(1)", "SkipServicePnp()"};
Calls Bracketed(const Calls& inner, const Calls& after = {}) {
  Calls all = kOpen;
  all.insert(all.end(), inner.begin(), inner.end());
  all.push_back("EnterServicePnp()");
  all.insert(all.end(), after.begin(), after.end());
  return all;
}

}  // namespace

TEST_F(Operations, TypedSettingsFollowTheBracketWithTheirOwnFailureValues) {
  struct Op {
    const char* name;
    std::function<int(int)> run;
    const char* libraryCall;  // on handle 100
    int success, rangeFailure, openFailure;
  };
  const std::vector<Op> ops = {
      {"ReadScreenNumber", ReadScreenNumber, "GetScreenNumber(100)", -3, -1, -1},
      {"ReadReportMode", ReadReportMode, "GetReportMode(100)", -3, -1, -1},
      {"ReadRightClickCount", ReadRightClickCount, "GetRightClickCount(100)", -3, 0, 0},
      {"ReadReportId", ReadReportId, "GetReportID(100)", -3, -1, -1},
      {"WriteReportMode", [](int i) { return WriteReportMode(i, -7); }, "SetReportMode(100, -7)", 1, 0, 0},
      {"WriteRightClickCount", [](int i) { return WriteRightClickCount(i, 300); }, "SetRightClickCount(100, 300)", 1, 0,
       0},
      {"WriteReportId", [](int i) { return WriteReportId(i, 3); }, "SetReportID(100, 3)", 1, 0, 0},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.name);
    // The getters answer -3: a 16-bit value comes back sign-extended.
    SetUp();
    S().screenNumber = S().reportMode = S().rightClickCount = S().reportId = -3;
    S().setterResult = 0;  // setter results are not looked at
    EXPECT_EQ(op.run(1), op.success);
    EXPECT_EQ(rec::Calls(), Bracketed({op.libraryCall}));

    SetUp();
    EXPECT_EQ(op.run(2), op.rangeFailure);  // index == GetTouchPanels() is out of range
    EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()"}));

    SetUp();
    EXPECT_EQ(op.run(-1), op.rangeFailure);
    EXPECT_EQ(rec::Calls(), Calls{});

    SetUp();
    S().touchPanels = INT_MAX;  // the largest index is still out of range, without overflow
    EXPECT_EQ(op.run(INT_MAX), op.rangeFailure);
    EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()"}));

    SetUp();
    S().openResult = SL_INVALID_HANDLE;
    EXPECT_EQ(op.run(1), op.openFailure);
    EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()", "OpenController(1)"}));
  }
}

TEST_F(Operations, DoubleClickOperationsCloseWhateverOpenReturned) {
  struct Op {
    const char* name;
    std::function<int(int)> run;
    const char* libraryCall;
    int success, rangeFailure, openFailure;
  };
  const std::vector<Op> ops = {
      {"ReadDoubleClickSpeed", ReadDoubleClickSpeed, "GetDoubleClickSpeed()", 70000, 0, 0},
      {"ReadDoubleClickArea", ReadDoubleClickArea, "GetDoubleClickArea()", 70000, 0, 0},
      {"WriteDoubleClickSpeed", [](int i) { return WriteDoubleClickSpeed(i, 123456); }, "SetDoubleClickSpeed(123456)",
       1, 1, 1},
      {"WriteDoubleClickArea", [](int i) { return WriteDoubleClickArea(i, -4); }, "SetDoubleClickArea(-4)", 1, 1, 1},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.name);
    SetUp();
    S().doubleClickSpeed = S().doubleClickArea = 70000;  // 32-bit values, not cut to 16
    EXPECT_EQ(op.run(1), op.success);
    EXPECT_EQ(rec::Calls(), Bracketed({op.libraryCall}, {"CloseController(100)"}));

    SetUp();
    EXPECT_EQ(op.run(5), op.rangeFailure);
    EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()"}));

    SetUp();
    EXPECT_EQ(op.run(-1), op.rangeFailure);
    EXPECT_EQ(rec::Calls(), Calls{});

    SetUp();
    S().openResult = SL_INVALID_HANDLE;
    EXPECT_EQ(op.run(0), op.openFailure);
    EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()", "OpenController(0)", "CloseController(-1)"}));
  }
}

TEST_F(Operations, WriteParameterSendsTheFrameUntilAcknowledged) {
  Reply("");  // silence
  // clang-format off
  Reply("\x01" "1\r");  // refusal
  Reply("\x01" "0\r");
  // clang-format on
  EXPECT_EQ(WriteParameter(1, 73, -10), 1);
  const std::string send = "SendData(100, 01 53 50 34 39 46 46 46 36 0D)";
  EXPECT_EQ(rec::Calls(),
            Bracketed({send, "ReceiveData(100, 10)", send, "ReceiveData(100, 10)", send, "ReceiveData(100, 10)"}));

  SetUp();
  // clang-format off
  Reply("\x01" "0\n");
  // clang-format on
  EXPECT_EQ(WriteParameter(1, 56, -1), 0);  // four refused attempts
  const std::string ffff = "SendData(100, 01 53 50 33 38 46 46 46 46 0D)";
  Calls four;
  for (int i = 0; i < 4; ++i) four.insert(four.end(), {ffff, "ReceiveData(100, 10)"});
  EXPECT_EQ(rec::Calls(), Bracketed(four));
  for (const auto& r : rec::Receives()) EXPECT_TRUE(r.bufferWasZeroed);
}

TEST_F(Operations, ReadParameterParsesTheWordOrGivesMinusOne) {
  // clang-format off
  Reply("\x01" "025\r");   // CR at 4
  Reply("\x01" "02580\r"); // CR at 6
  Reply("\x01" "0258\r");
  // clang-format on
  EXPECT_EQ(ReadParameter(1, 62), 600);
  EXPECT_EQ(rec::Sent().size(), 3u);
  EXPECT_EQ(rec::Calls()[3], "SendData(100, 01 47 50 33 45 0D)");
  for (const auto& r : rec::Receives()) {
    EXPECT_EQ(r.length, 10);
    EXPECT_TRUE(r.bufferWasZeroed);
  }

  SetUp();
  // clang-format off
  Reply("\x01" "FFF6\r");
  // clang-format on
  EXPECT_EQ(ReadParameter(0, 70), 0xFFF6);  // unsigned word, not sign-extended

  SetUp();
  EXPECT_EQ(ReadParameter(1, 73), -1);  // silent controller
  EXPECT_EQ(rec::Sent().size(), 4u);
  EXPECT_EQ(rec::Calls().back(), "EnterServicePnp()");

  // Missing or unopenable controller: 1, and nothing sent.
  SetUp();
  S().touchPanels = 0;
  EXPECT_EQ(ReadParameter(0, 73), 1);
  SetUp();
  S().openResult = SL_INVALID_HANDLE;
  EXPECT_EQ(ReadParameter(0, 73), 1);
  EXPECT_TRUE(rec::Sent().empty());
}

TEST_F(Operations, ParameterIndicesOutsideTheBlockAreRefusedBeforeTheLibrary) {
  for (int parameter : {-1, 100, 255, 256, 4096}) {
    SetUp();
    EXPECT_EQ(WriteParameter(0, parameter, 1), 0) << parameter;
    EXPECT_EQ(ReadParameter(0, parameter), -1) << parameter;
    EXPECT_EQ(rec::Calls(), Calls{}) << parameter;
  }
  // clang-format off
  Reply("\x01" "0\r");
  EXPECT_EQ(WriteParameter(0, 99, 1), 1);
  Reply("\x01" "0001\r");
  // clang-format on
  EXPECT_EQ(ReadParameter(0, 0), 1);
}

TEST_F(Operations, PlCommandPausesAfterEverySendBeforeTheReceive) {
  // clang-format off
  Reply("\x01" "1\r");
  Reply("\x01" "0\r");
  // clang-format on
  EXPECT_EQ(SendPlCommand(1), 1);
  const std::string pl = "SendData(100, 01 50 4C 0D)";
  EXPECT_EQ(rec::Calls(),
            Bracketed({pl, "Pause(100)", "ReceiveData(100, 10)", pl, "Pause(100)", "ReceiveData(100, 10)"}));

  SetUp();
  EXPECT_EQ(SendPlCommand(1), 0);
  int pauses = 0;
  for (const auto& c : rec::Calls()) pauses += c == "Pause(100)";
  EXPECT_EQ(pauses, 4);

  SetUp();
  S().touchPanels = 1;
  EXPECT_EQ(SendPlCommand(1), 1);  // missing controller reports success
  EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()"}));
}

TEST_F(Operations, FirmwareVersionFillsZeroesOrLeavesTheBuffer) {
  char buffer[8];
  // clang-format off
  Reply("\x01" "V1\r");  // CR at 3: refused
  Reply("\x01" "V1.2\r");
  // clang-format on
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(ReadFirmwareVersion(1, buffer), 1);
  EXPECT_EQ(0, std::memcmp(buffer, "V1.2\0\0\0\0", 8));
  EXPECT_EQ(rec::Calls()[3], "SendData(100, 01 4F 49 0D)");
  EXPECT_EQ(rec::Receives().at(1).length, 100);
  EXPECT_TRUE(rec::Receives().at(1).bufferWasZeroed);

  SetUp();
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(ReadFirmwareVersion(1, buffer), 0);
  EXPECT_EQ(0, std::memcmp(buffer, "\0\0\0\0\0\0\0\0", 8));

  SetUp();
  // clang-format off
  Reply("\x01" "V1.2.3.4\r");  // longer than 7 characters: refused on every attempt
  Reply("\x01" "V1.2.3.4\r");
  Reply("\x01" "V1.2.3.4\r");
  Reply("\x01" "V1.2.3.4\r");
  // clang-format on
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(ReadFirmwareVersion(1, buffer), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(rec::Sent().size(), 4u);

  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    if (variant)
      S().openResult = SL_INVALID_HANDLE;
    else
      S().touchPanels = 1;
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(ReadFirmwareVersion(1, buffer), 1);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(buffer[7], 'x');
  }
}

TEST_F(Operations, FirmwareVersionTextWidensOrStaysEmpty) {
  wchar_t text[8];
  // clang-format off
  Reply("\x01" "V1.2\r");
  // clang-format on
  std::fill(std::begin(text), std::end(text), L'#');
  EXPECT_EQ(GetFirmwareVersionText(1, text), 1);
  EXPECT_EQ(std::wstring(text), L"V1.2");

  SetUp();  // silent controller
  std::fill(std::begin(text), std::end(text), L'#');
  EXPECT_EQ(GetFirmwareVersionText(1, text), 0);
  EXPECT_EQ(text[0], 0);

  SetUp();  // missing controller: success, empty text
  S().touchPanels = 0;
  std::fill(std::begin(text), std::end(text), L'#');
  EXPECT_EQ(GetFirmwareVersionText(0, text), 1);
  EXPECT_EQ(text[0], 0);

  SetUp();  // seven characters fill the eight
  // clang-format off
  Reply("\x01" "ABCDEFG\r");
  // clang-format on
  EXPECT_EQ(GetFirmwareVersionText(1, text), 1);
  EXPECT_EQ(std::wstring(text), L"ABCDEFG");
}

TEST_F(Operations, ControllerNameAsksTheLibraryEvenOutOfRange) {
  wchar_t name[20];
  S().controllerNames[7] = "Serial panel";
  std::fill(std::begin(name), std::end(name), L'#');
  EXPECT_EQ(ReadControllerName(7, name), 1);
  EXPECT_EQ(std::wstring(name), L"Serial panel");
  EXPECT_EQ(rec::Calls(), (Calls{"GetControllerName(7, 20)"}));

  SetUp();
  std::fill(std::begin(name), std::end(name), L'#');
  EXPECT_EQ(ReadControllerName(-1, name), 1);
  EXPECT_EQ(name[0], 0);

  SetUp();
  S().controllerNames[0] = std::string(30, 'N');  // cut at 19 by the 20-byte buffer
  EXPECT_EQ(ReadControllerName(0, name), 1);
  EXPECT_EQ(std::wstring(name), std::wstring(19, L'N'));
}

TEST_F(Operations, CommitSwitchesTheReportIdOnlyInAutomaticDigitizerMode) {
  struct Case {
    int autoReg, check, hidMode;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {0, 0, 3, {"GetAutoSetHidReg()", "PermanentParameter(100)"}},
      {1, 1, 3, {"GetAutoSetHidReg()", "ChkAutoSetHidMode(100)", "PermanentParameter(100)"}},
      {1, 0, 2, {"GetAutoSetHidReg()", "ChkAutoSetHidMode(100)", "GetHidModeReg()", "PermanentParameter(100)"}},
      {5,
       0,
       3,
       {"GetAutoSetHidReg()", "ChkAutoSetHidMode(100)", "GetHidModeReg()", "SetReportID(100, 2)",
        "PermanentParameter(100)", "SetReportID(100, 3)"}},
  };
  for (const auto& c : cases) {
    SetUp();
    S().autoSetHidReg = c.autoReg;
    S().chkAutoSetHidMode = c.check;
    S().hidModeReg = c.hidMode;
    EXPECT_EQ(CommitParameters(1), 1);
    Calls expected = {"GetTouchPanels()", "OpenController(1)"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(rec::Calls(), expected) << c.autoReg << c.check << c.hidMode;
  }

  SetUp();
  EXPECT_EQ(CommitParameters(-1), 0);
  EXPECT_EQ(rec::Calls(), Calls{});
  SetUp();
  EXPECT_EQ(CommitParameters(2), 1);
  EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()"}));
  SetUp();
  S().touchPanels = INT_MAX;
  EXPECT_EQ(CommitParameters(INT_MAX), 1);
  EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()"}));
  for (int index : {INT_MAX, 5}) {
    SetUp();
    S().touchPanels = INT_MAX;
    // clang-format off
    Reply("\x01" "0\r");
    // clang-format on
    EXPECT_EQ(WriteParameter(index, 56, 1), 1);
    EXPECT_EQ(rec::CallNames().size(), index == 5 ? 6u : 1u);
  }
  SetUp();
  S().openResult = SL_INVALID_HANDLE;
  EXPECT_EQ(CommitParameters(0), 1);
  EXPECT_EQ(rec::Calls(), (Calls{"GetTouchPanels()", "OpenController(0)"}));
}

TEST_F(Operations, NoControllerAttached) {
  S().touchPanels = 0;
  char version[8] = "keep";
  EXPECT_EQ(ReadScreenNumber(0), -1);
  EXPECT_EQ(ReadReportMode(0), -1);
  EXPECT_EQ(ReadReportId(0), -1);
  EXPECT_EQ(ReadRightClickCount(0), 0);
  EXPECT_EQ(ReadDoubleClickSpeed(0), 0);
  EXPECT_EQ(ReadDoubleClickArea(0), 0);
  EXPECT_EQ(ReadParameter(0, 56), 1);
  EXPECT_EQ(WriteParameter(0, 56, 1), 1);
  EXPECT_EQ(SendPlCommand(0), 1);
  EXPECT_EQ(CommitParameters(0), 1);
  EXPECT_EQ(WriteDoubleClickSpeed(0, 5), 1);
  EXPECT_EQ(WriteDoubleClickArea(0, 5), 1);
  EXPECT_EQ(ReadFirmwareVersion(0, version), 1);
  EXPECT_STREQ(version, "keep");
  for (const auto& name : rec::CallNames()) EXPECT_EQ(name, "GetTouchPanels");
}

TEST(OperationsPause, PlCommandWaitsAtLeastFourHundredMillisecondsWhenUnanswered) {
  rec::Reset();
  SetPlPause({});  // the real pause
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendPlCommand(0), 0);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 4 * kPlPauseMilliseconds);
  EXPECT_EQ(kPlPauseMilliseconds, 100);
}

TEST_F(Operations, NamesAndVersionsWidenBytesAboveAsciiAsUnsigned) {
#ifdef _WIN32
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page here is " << GetACP();
#endif
  // 0xE9 is e-acute in the Latin-1 range and in code page 1252 alike.
  S().controllerNames[0] = "Caf\xE9 \xE9";
  wchar_t name[20];
  EXPECT_EQ(ReadControllerName(0, name), 1);
  EXPECT_EQ(std::wstring(name), L"Caf\u00e9 \u00e9");
  Reply(
      "\x01V\xE9"
      "1\r");
  wchar_t version[8];
  EXPECT_EQ(GetFirmwareVersionText(0, version), 1);
  EXPECT_EQ(std::wstring(version), L"V\u00e91");
}
