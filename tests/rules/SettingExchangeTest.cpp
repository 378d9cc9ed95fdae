// The one exchange every program changes a setting with, against the recording library:
// the steps of each kind of row in order, what a refused write does to the rest (the
// automatic right click is made to last and read back all the same, an edge stops at
// once), and a table written word by word up to the first refusal.
#include "rules/SettingExchange.h"
#include "rules/SettingValues.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/recorder/Recorder.h"

using namespace setting;
namespace rec = sensilink_recorder;

namespace {

// A controller behind the raw channel: 'S''P' (acknowledged unless refused, or after
// `acceptedWrites` writes), 'G''P' and 'P''L'.
struct FakeController {
  std::map<int, int> words;
  bool refuseWrites = false;
  int acceptedWrites = 1 << 30;

  rec::Bytes Reply(const rec::Bytes& sent) {
    if (sent.size() < 4) return {};
    auto hex = [&](size_t at, size_t n) {
      return std::stoi(std::string(sent.begin() + at, sent.begin() + at + n), nullptr, 16);
    };
    if (sent[1] == 'G') {
      char text[8];
      std::snprintf(text, sizeof text, "\x01%04X\r", words[hex(3, 2)]);
      return rec::Bytes(text, text + 6);
    }
    if (sent[1] == 'S') {
      if (refuseWrites || acceptedWrites-- <= 0) return {};
      words[hex(3, 2)] = hex(5, 4);
    }
    return {0x01, '0', 0x0D};
  }
};

class SettingExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    rec::Reset();
    rec::CurrentScript().replyFunction = [this](SL_HANDLE, const rec::Bytes& sent, int) {
      return m_controller.Reply(sent);
    };
  }

  // The steps among the calls: frames by their command ("SP 38" with the word in hex;
  // the library's repeats of an unanswered frame folded into one), the library's
  // setters, stores and reads by name.
  static std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    for (const std::string& call : rec::Calls()) {
      const std::string name = call.substr(0, call.find('('));
      if (name == "SendData") {
        const std::string bytes = call.substr(call.find(", ") + 2);  // "01 53 50 33 38 ..."
        auto letter = [&](size_t at) { return static_cast<char>(std::stoi(bytes.substr(at, 2), nullptr, 16)); };
        std::string step{letter(3), letter(6)};
        if (step != "PL") step += std::string(" ") + letter(9) + letter(12);
        if (steps.empty() || steps.back() != step) steps.push_back(step);
      } else if (name != "OpenController" && name != "CloseController" && name != "GetTouchPanels" &&
                 name != "SkipServicePnp" && name != "EnterServicePnp" && name != "ReceiveData" &&
                 name != "GetAutoSetHidReg" && name != "ChkAutoSetHidMode") {
        steps.push_back(name);
      }
    }
    return steps;
  }

  FakeController m_controller;
};

TEST_F(SettingExchange, EachRowWritesKeepsAndReadsBackAndARefusalGoesOnOrStopsAsTheRowSays) {
  struct Case {
    Id id;
    int value;
    bool refused;
    std::vector<std::string> steps;
    bool sent;
    std::optional<int> readBack;  // the setting's value read back, where the fake holds it
  } cases[] = {
      {Id::RightClick, 1, false, {"SP 38", "PL", "GP 38"}, true, 1},
      // Refused: 'P''L' and the read-back all the same, as the Settings page does.
      {Id::RightClick, 1, true, {"SP 38", "PL", "GP 38"}, true, 0},
      {Id::EdgeTop, -3, false, {"SP 49", "PermanentParameter", "GP 49"}, true, -3},
      {Id::EdgeTop, -3, true, {"SP 49"}, false, std::nullopt},
      {Id::Sensitivity, 800, true, {"SP 3E"}, false, std::nullopt},
      {Id::Display, 2, false, {"SP 37", "PermanentParameter", "GetScreenNumber"}, true, std::nullopt},
      {Id::Display, 2, true, {"SP 37"}, false, std::nullopt},
      {Id::TouchMode,
       1,
       false,
       {"SetReportMode", "PermanentParameter", "GetReportMode", "UpdateReportMode"},
       true,
       std::nullopt},
      {Id::RightClickTime,
       150,
       false,
       {"SetRightClickCount", "PermanentParameter", "GetRightClickCount"},
       true,
       std::nullopt},
      {Id::SoundFrequency, 1200, false, {"SetSoundFrequency", "GetSoundFrequency"}, true, std::nullopt},
      {Id::HidAuto, 1, false, {"SetAutoSetHidReg", "AutoSetTouchMode"}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RowOf(c.id).name) + (c.refused ? " refused" : ""));
    m_controller.words.clear();
    m_controller.refuseWrites = c.refused;
    rec::ClearCalls();
    const Exchanged changed = Exchange(RowOf(c.id), 0, c.value);
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_EQ(changed.acknowledged, !c.refused);
    EXPECT_EQ(changed.sent, c.sent);
    if (c.readBack) {
      EXPECT_EQ(ValueOfRead(RowOf(c.id), changed.readBack), *c.readBack);
    }
  }
}

TEST_F(SettingExchange, WithoutAControllerOnlyWhatTheLibraryMustBeToldIsDone) {
  Afterwards(RowOf(Id::TouchMode));
  Afterwards(RowOf(Id::EdgeLeft));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"UpdateReportMode"}));
}

TEST_F(SettingExchange, TheHidModeIsKeptInsideItsWriteAndNotReadBackByWriteAndKeep) {
  EXPECT_TRUE(WriteAndKeep(RowOf(Id::HidMode), 0, kHidModeDigitizer));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"SetReportID", "PermanentParameter"}));
  rec::ClearCalls();
  rec::CurrentScript().autoSetHidReg = 1;  // the library chooses
  WriteAndKeep(RowOf(Id::HidMode), 0, kHidModeDigitizer);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"AutoSetTouchMode"}));
}

TEST_F(SettingExchange, ATableWritesTheWordsThatDifferAndStopsAtTheFirstRefusal) {
  const Row& table = RowOf(Id::Linearization);
  std::vector<int> held(kLinearizationWords, 410), wanted = held;
  wanted[2] = 1229;
  wanted[7] = 2048;
  TableExchanged changed = ExchangeTable(table, 0, wanted, held);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"SP 02", "SP 07", "PermanentParameter", "GP 02", "GP 07"}));
  EXPECT_TRUE(changed.acknowledged);
  EXPECT_EQ(changed.written, 2);
  EXPECT_EQ(changed.readBack, wanted);

  // Every word from the start; the third is refused: nothing kept, nothing read back.
  rec::ClearCalls();
  m_controller.acceptedWrites = 2;
  changed = ExchangeTable(table, 0, wanted);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"SP 00", "SP 01", "SP 02"}));
  EXPECT_FALSE(changed.acknowledged);
  EXPECT_EQ(changed.written, 2);
}

TEST_F(SettingExchange, TheReadBackOfATableEndsAtTheFirstWordThatDiffers) {
  rec::CurrentScript().replyFunction = [this](SL_HANDLE, const rec::Bytes& sent, int) {
    if (sent[1] == 'G') return rec::Bytes{0x01, '0', '0', '0', '0', 0x0D};  // the controller kept nothing
    return m_controller.Reply(sent);
  };
  std::vector<int> wanted(kLinearizationWords, 410);
  const TableExchanged changed = ExchangeTable(RowOf(Id::Linearization), 0, wanted);
  EXPECT_TRUE(changed.acknowledged);
  EXPECT_EQ(changed.readBack[0], 0);
  EXPECT_EQ(changed.readBack[1], -1) << "not read";
}

TEST(SettingCatalogue, RowsAreInTheirIdsOrderAndFoundByName) {
  for (const Row& row : Rows()) {
    EXPECT_EQ(&RowOf(row.id), &row);
    EXPECT_EQ(FindRow(row.name), &row);
    EXPECT_EQ(row.word < 0, row.scope == Scope::Library) << row.name;
  }
  EXPECT_EQ(RowOf(Id::Display).word, protocol::kDisplayNumberWord);
}

}  // namespace
