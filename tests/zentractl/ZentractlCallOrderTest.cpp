// zentractl against the recording library: the calls an apply makes, in order (write,
// make permanent, read back, as the pages; 'P''L' after word 56; the report-ID switch
// around the permanent store in automatic digitizer mode), and the exit codes of a
// controller that stops answering part way.
#include <gtest/gtest.h>

#include <map>

#include "tools/zentractl/Commands.h"
#include "tools/zentractl/core/ExitCodes.h"
#include "Recorder.h"

using namespace zentractl;
namespace rec = sensilink_recorder;

namespace {

// A controller behind the raw channel: 100 words, 'G''P' / 'S''P' / 'P''L' / 'O''I';
// after `answers` replies it falls silent; with `refuseWrites` it answers every 'S''P'
// with silence.
struct FakeController {
  std::map<int, int> words;
  int answers = 1 << 30;
  bool refuseWrites = false;

  rec::Bytes Reply(const rec::Bytes& sent) {
    if (answers <= 0 || sent.size() < 4) return {};
    --answers;
    auto hex = [&](size_t at, size_t n) {
      return std::stoi(std::string(sent.begin() + at, sent.begin() + at + n), nullptr, 16);
    };
    char text[16];
    if (sent[1] == 'G') {
      std::snprintf(text, sizeof text, "\x01%04X\r", words[hex(3, 2)]);
      return rec::Bytes(text, text + 6);
    }
    if (sent[1] == 'S') {
      if (refuseWrites) return {};
      words[hex(3, 2)] = hex(5, 4);
    }
    if (sent[1] == 'O') return {0x01, 'V', '1', '.', '2', 0x0D};
    return {0x01, '0', 0x0D};
  }
};

class ZentractlCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    auto& s = rec::CurrentScript();
    s.touchPanels = 1;
    s.controllerNames[0] = "PANEL";
    s.controllerPorts[0] = "COM5";
    s.replyFunction = [this](SL_HANDLE, const rec::Bytes& sent, int) { return m_controller.Reply(sent); };
    s.reportId = 2;
    s.rightClickCount = 120;
    s.soundType = 1;
    s.soundFrequency = 1000;
    s.soundDuration = 20;
    s.doubleClickSpeed = 400;
    s.doubleClickArea = 40;
    m_controller.words[62] = 600;
  }

  int Apply(const std::string& profile) {
    m_io = Io{};
    m_io.readFile = [profile](const std::string&, std::string* bytes, std::string*) {
      *bytes = profile;
      return true;
    };
    m_io.writeFile = [](const std::string&, const std::string&, std::string*) { return false; };
    return RunZentractl({"apply", "p.ini"}, m_io);
  }

  // The writes and stores among the calls: frames that change something, and the
  // library's permanent store and report-ID calls.
  std::vector<std::string> Changes() {
    std::vector<std::string> out;
    for (const auto& call : rec::Calls()) {
      const bool frame = call.rfind("SendData", 0) == 0 && call.find("01 47 50") == std::string::npos &&
                         call.find("01 4F 49") == std::string::npos;
      if (frame || call.rfind("PermanentParameter", 0) == 0 || call.rfind("SetReportID", 0) == 0 ||
          call.rfind("SetReportMode", 0) == 0 || call.rfind("UpdateReportMode", 0) == 0 ||
          call.rfind("AutoSetTouchMode", 0) == 0)
        out.push_back(call);
      if (call.rfind("SendData", 0) == 0 && call.find("01 47 50") != std::string::npos)
        out.push_back("read " + call.substr(call.size() - 9));
    }
    return out;
  }

  FakeController m_controller;
  Io m_io;
};

const std::string kHeader = "zentrova-profile 1\n[controller *]\n";

TEST_F(ZentractlCalls, EachSettingIsWrittenMadePermanentAndReadBackAsThePagesDo) {
  ASSERT_EQ(Apply(kHeader + "touch-mode = button\nright-click = on\nedge-up = -10\n"), kExitDone) << m_io.err;
  const auto changes = Changes();
  // Past the reads of every setting: the writes, each followed by its store and read-back.
  auto first = std::find(changes.begin(), changes.end(), "SetReportMode(100, 1)");
  ASSERT_NE(first, changes.end());
  EXPECT_EQ(std::vector<std::string>(first, changes.end()),
            (std::vector<std::string>{
                "SetReportMode(100, 1)",
                "PermanentParameter(100)",
                "UpdateReportMode()",
                "SendData(100, 01 53 50 33 38 30 30 30 31 0D)",  // word 56 := 1
                "SendData(100, 01 50 4C 0D)",                    // 'P''L', not the permanent store
                "read 33 38 0D)",                                // word 56 read back
                "SendData(100, 01 53 50 34 39 46 46 46 36 0D)",  // word 73 := FFF6
                "PermanentParameter(100)",
                "read 34 39 0D)",
            }));
}

TEST_F(ZentractlCalls, InAutomaticDigitizerModeTheReportIdIsSwitchedAroundThePermanentStore) {
  auto& s = rec::CurrentScript();
  s.autoSetHidReg = 1;
  s.chkAutoSetHidMode = 0;
  s.hidModeReg = 3;
  ASSERT_EQ(Apply(kHeader + "edge-left = 1\n"), kExitDone) << m_io.err;
  const auto changes = Changes();
  auto write = std::find(changes.begin(), changes.end(), "SendData(100, 01 53 50 34 37 30 30 30 31 0D)");
  ASSERT_NE(write, changes.end());
  EXPECT_EQ(std::vector<std::string>(write + 1, write + 5),
            (std::vector<std::string>{"SetReportID(100, 2)", "PermanentParameter(100)", "SetReportID(100, 3)",
                                      "read 34 37 0D)"}));
}

TEST_F(ZentractlCalls, ARefusedRightClickWriteIsMadeToLastAndReadBackAllTheSameAsThePageDoes) {
  m_controller.refuseWrites = true;
  EXPECT_EQ(Apply(kHeader + "right-click = on\n"), kExitAppliedPartly) << m_io.err;
  const auto changes = Changes();
  // After the library's last repeat of the unanswered write of word 56.
  auto write = std::find(changes.rbegin(), changes.rend(), "SendData(100, 01 53 50 33 38 30 30 30 31 0D)");
  ASSERT_NE(write, changes.rend());
  EXPECT_EQ(std::vector<std::string>(write.base(), changes.end()),
            (std::vector<std::string>{"SendData(100, 01 50 4C 0D)", "read 33 38 0D)"}));
  EXPECT_NE(m_io.err.find("right-click: the controller kept another value"), std::string::npos) << m_io.err;
}

TEST_F(ZentractlCalls, AControllerThatStopsAnsweringPartWayGivesAppliedPartly) {
  // The 56 word reads (the typed settings come from the library), then the first write
  // and its read-back are answered, then nothing.
  m_controller.answers = 56 + 2;
  EXPECT_EQ(Apply(kHeader + "edge-up = 3\nedge-left = 2\n"), kExitAppliedPartly) << m_io.out;
  EXPECT_NE(m_io.err.find("edge-left: the controller did not acknowledge"), std::string::npos) << m_io.err;
  EXPECT_EQ(m_controller.words[73], 3);
}

TEST_F(ZentractlCalls, AControllerThatDoesNotAnswerTheReadsGetsNothingWritten) {
  m_controller.answers = 3;
  EXPECT_EQ(Apply(kHeader + "edge-up = 3\n"), kExitControllerError);
  for (const auto& c : Changes()) EXPECT_EQ(c.rfind("SendData(100, 01 53", 0), std::string::npos) << c;
  EXPECT_EQ(m_controller.words[73], 0);
}

TEST_F(ZentractlCalls, AControllerThatKeepsAnotherValueIsAFailedApply) {
  rec::CurrentScript().settersStore = false;  // the report mode stays 0 whatever is written
  EXPECT_EQ(Apply(kHeader + "touch-mode = button\n"), kExitAppliedPartly);
  EXPECT_NE(m_io.err.find("touch-mode: the controller kept another value"), std::string::npos) << m_io.err;
}

}  // namespace
