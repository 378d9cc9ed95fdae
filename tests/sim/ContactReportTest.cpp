// The firmware model's touch reports: contact scripts with explicit times against the
// report sequences they must give, read back through the library's line splitter.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "protocol/TouchReport.h"
#include "touchsim/ContactGesture.h"
#include "touchsim/FirmwareModel.h"

using touchsim::Controller;
using touchsim::ControllerSetup;
using touchsim::Position;

namespace {

// Reports as text, a run of equal ones as "... xN": "down 10 20 x3, up 10 20".
std::string Describe(const std::string& bytes) {
  protocol::LineSplitter splitter;
  std::vector<std::string> reports;
  for (unsigned char b : bytes) {
    const auto r = splitter.Take(b);
    if (r.kind == protocol::LineSplitter::Kind::ReplyByte) reports.push_back("stray byte");
    if (r.kind != protocol::LineSplitter::Kind::Report) continue;
    reports.push_back(std::string(r.report.rightButton ? "right-" : "") + (r.report.touching ? "down " : "up ") +
                      std::to_string(r.report.x) + " " + std::to_string(r.report.y));
  }
  if (splitter.InReport() || splitter.TornCount() > 0) reports.push_back("torn");
  std::string out;
  for (size_t i = 0; i < reports.size();) {
    size_t run = 1;
    while (i + run < reports.size() && reports[i + run] == reports[i]) ++run;
    out += (out.empty() ? "" : ", ") + reports[i] + (run > 1 ? " x" + std::to_string(run) : "");
    i += run;
  }
  return out;
}

struct Step {
  int64_t ms;
  char what;  // 't' touch, 'm' move, 'l' lift, '.' time passes
  int x = 0, y = 0;
};

struct ContactCase {
  const char* name;
  std::map<int, uint16_t> words;
  std::vector<Step> steps;
  const char* reports;
};

std::string Play(Controller& c, const std::vector<Step>& steps) {
  std::string bytes;
  for (const Step& s : steps) {
    if (s.what == 't') bytes += c.Touch({s.x, s.y}, s.ms);
    if (s.what == 'm') bytes += c.Move({s.x, s.y}, s.ms);
    if (s.what == 'l') bytes += c.Lift(s.ms);
    if (s.what == '.') bytes += c.Tick(s.ms);
  }
  return bytes;
}

// The neutral grid lines, and a table that is the neutral one moved 100 units right
// (so the panel reports every point 100 units right of where it is).
const int kLines[] = {410, 1229, 2048, 2867, 3686};
std::map<int, uint16_t> ShiftedTable(int dx) {
  std::map<int, uint16_t> words;
  for (int point = 0; point < 25; ++point) {
    words[2 * point] = static_cast<uint16_t>(kLines[point % 5] + dx);
    words[2 * point + 1] = static_cast<uint16_t>(kLines[point / 5]);
  }
  return words;
}
std::map<int, uint16_t> With(std::map<int, uint16_t> words, std::map<int, uint16_t> more) {
  for (const auto& [k, v] : more) words[k] = v;
  return words;
}

constexpr uint16_t Minus(int v) { return static_cast<uint16_t>(0x10000 - v); }

TEST(ContactReports, ScriptsGiveTheirReportSequences) {
  const std::map<int, uint16_t> rightClick60 = {{56, 1}, {53, 60}};
  const ContactCase cases[] = {
      {"drawing: press, a report every 10 ms with the position the last sample saw, release where it lifted",
       {},
       {{0, 't', 100, 200}, {25, 'm', 300, 400}, {42, 'l'}},
       "down 100 200 x3, down 300 400 x2, up 300 400"},
      {"drawing: a move at a sample's own time is seen by that sample",
       {},
       {{0, 't', 100, 200}, {10, 'm', 300, 400}, {10, 'l'}},
       "down 100 200, down 300 400, up 300 400"},
      {"drawing: a late tick gives every sample missed", {}, {{0, 't', 5, 5}, {35, '.'}}, "down 5 5 x4"},
      {"button mode: press and release at the first point, nothing for moves or lift",
       {{51, 1}},
       {{0, 't', 100, 200}, {25, 'm', 900, 900}, {300, 'l'}},
       "down 100 200, up 100 200"},
      {"button mode wins over the automatic right click",
       {{51, 1}, {56, 1}, {53, 60}},
       {{0, 't', 100, 200}, {2000, 'l'}},
       "down 100 200, up 100 200"},
      {"right click: held within the radius for the count, right press and release there",
       rightClick60,
       {{0, 't', 1000, 1000}, {100, 'm', 1040, 1000}, {590, '.'}},
       ""},
      {"right click: at the 60th report, then nothing more, also at lift",
       rightClick60,
       {{0, 't', 1000, 1000}, {100, 'm', 1040, 1000}, {600, '.'}, {900, 'm', 1500, 1000}, {1000, 'l'}},
       "right-down 1000 1000, right-up 1000 1000"},
      {"right click: a hold lifted before the count is a left click",
       rightClick60,
       {{0, 't', 1000, 1000}, {300, 'm', 1020, 1010}, {590, 'l'}},
       "down 1000 1000, up 1020 1010"},
      {"right click: moved out of the radius first, the left press at the down point and drawing from there",
       rightClick60,
       {{0, 't', 1000, 1000}, {105, 'm', 1041, 1000}, {130, 'l'}},
       "down 1000 1000, down 1041 1000 x3, up 1041 1000"},
      {"right click: word 56 = 0, a long hold stays a left press",
       {{56, 0}, {53, 60}},
       {{0, 't', 1000, 1000}, {1000, 'l'}},
       "down 1000 1000 x101, up 1000 1000"},
      {"right click: the count is taken as 60 at the least", {{56, 1}, {53, 20}}, {{0, 't', 7, 7}, {590, '.'}}, ""},
      {"right click: ... and 300 at the most",
       {{56, 1}, {53, 1000}},
       {{0, 't', 7, 7}, {2990, '.'}, {3000, '.'}},
       "right-down 7 7, right-up 7 7"},
      {"right click: the factory count, 120", {{56, 1}}, {{0, 't', 7, 7}, {1200, 'l'}}, "right-down 7 7, right-up 7 7"},
      {"table: a panel reading 100 units right is reported where it is touched",
       ShiftedTable(100),
       {{0, 't', 2148, 2048}, {0, 'l'}},
       "down 2048 2048, up 2048 2048"},
      {"table: beyond the outer grid lines the edge cells extend, and the result is clamped",
       ShiftedTable(100),
       {{0, 't', 50, 4095}, {0, 'l'}},
       "down 0 4095, up 0 4095"},
      {"edges: +10 % right reaches the edge 10 % sooner, the middle stays put",
       {{70, 10}},
       {{0, 't', 3686, 2048}, {10, 'm', 2048, 2048}, {10, 'l'}},
       "down 4095 2048, down 2048 2048, up 2048 2048"},
      {"edges: -10 % left keeps reports 10 % off the left edge, the right half untouched",
       {{71, Minus(10)}},
       {{0, 't', 0, 100}, {10, 'm', 1024, 100}, {20, 'm', 3000, 100}, {20, 'l'}},
       "down 410 100, down 1229 100, down 3000 100, up 3000 100"},
      {"edges: bottom +5 % and top -5 % act on Y only",
       {{72, 5}, {73, Minus(5)}},
       {{0, 't', 1000, 3890}, {10, 'm', 1000, 0}, {10, 'l'}},
       "down 1000 4095, down 1000 205, up 1000 205"},
      {"edges: beyond the reach they stretch to, positions are clamped",
       {{70, 10}, {72, 10}},
       {{0, 't', 4095, 4000}, {0, 'l'}},
       "down 4095 4095, up 4095 4095"},
      {"edges: values beyond +-10 count as +-10", {{70, 50}}, {{0, 't', 3686, 0}, {0, 'l'}}, "down 4095 0, up 4095 0"},
      {"table and edges together: the table first, then the edge",
       With(ShiftedTable(100), {{70, 10}}),
       {{0, 't', 3786, 2048}, {0, 'l'}},
       "down 4095 2048, up 4095 2048"},
      {"right click radius is measured on reported positions",
       With(rightClick60, {{70, 10}}),
       {{0, 't', 3000, 1000}, {100, 'm', 3040, 1000}, {600, '.'}},
       "down 3238 1000, down 3288 1000 x51"},
  };
  for (const ContactCase& cc : cases) {
    ControllerSetup setup;
    setup.words = cc.words;
    Controller c(setup);
    EXPECT_EQ(Describe(Play(c, cc.steps)), cc.reports) << cc.name;
  }
}

TEST(ContactReports, NoReportsWithoutAContactOrWhileUnplugged) {
  Controller c{ControllerSetup()};
  EXPECT_EQ(c.Tick(1000), "");
  EXPECT_EQ(c.Move({1, 1}, 1000), "");
  EXPECT_EQ(c.Lift(1000), "");
  EXPECT_EQ(c.NextSampleMs(), -1);
  std::string bytes = c.Touch({1, 1}, 1000);
  bytes += c.Touch({2, 2}, 1005);
  bytes += c.Tick(1010);
  EXPECT_EQ(Describe(bytes), "down 1 1, down 2 2") << "a touch while down is a move";
  c.GetFaults().unplugged = true;
  EXPECT_EQ(c.Tick(1100), "");
  c.GetFaults().unplugged = false;
  bytes = c.Tick(1110);
  bytes += c.Lift(1110);
  EXPECT_EQ(Describe(bytes), "down 2 2, up 2 2");
  // A reset forgets the contact; the reports of the next one start afresh.
  c.Touch({3, 3}, 2000);
  EXPECT_EQ(c.Feed("\x01RS\r").size(), 3u);
  EXPECT_FALSE(c.ContactDown());
  EXPECT_EQ(c.Tick(3000), "");
}

// Settings are those of the moment the contact went down; positions those of each sample.
TEST(ContactReports, ModeIsTakenAtTouchDownAndTheTableAtEachSample) {
  Controller c{ControllerSetup()};
  std::string bytes = c.Touch({1000, 1000}, 0);
  c.SetWord(51, 1);   // button mode from now on
  c.SetWord(70, 10);  // and a right edge
  bytes += c.Move({3686, 1000}, 5);
  bytes += c.Lift(10);
  EXPECT_EQ(Describe(bytes), "down 1000 1000, down 4095 1000, up 4095 1000");
  bytes = c.Touch({1000, 1000}, 100);
  bytes += c.Lift(200);
  EXPECT_EQ(Describe(bytes), "down 1000 1000, up 1000 1000");
}

struct GestureCase {
  const char* name;
  Position from, to;
  int64_t durationMs;
  const char* reports;
};

TEST(ContactGestures, TapHoldAndStrokeMoveThroughEverySampleAndLiftAtTheirEnd) {
  const GestureCase cases[] = {
      {"tap", {500, 600}, {500, 600}, touchsim::kTapMs, "down 500 600 x6, up 500 600"},
      {"hold of 0 ms: down and up", {500, 600}, {500, 600}, 0, "down 500 600, up 500 600"},
      {"stroke: in a straight line, one sample every 10 ms",
       {0, 1000},
       {100, 500},
       50,
       "down 0 1000, down 20 900, down 40 800, down 60 700, down 80 600, down 100 500, up 100 500"},
      {"stroke that ends between samples", {0, 0}, {30, 0}, 25, "down 0 0, down 12 0, down 24 0, up 30 0"},
  };
  for (const GestureCase& gc : cases) {
    Controller c{ControllerSetup()};
    touchsim::ContactGesture gesture(gc.from, gc.to, 1000, gc.durationMs);
    std::string bytes = gesture.Start(c);
    // Advanced at uneven times, as a busy carrier would: the samples come out the same.
    for (int64_t now = 1000; !gesture.Finished() && now < 2000; now += 7) bytes += gesture.Advance(c, now);
    EXPECT_TRUE(gesture.Finished()) << gc.name;
    EXPECT_FALSE(c.ContactDown()) << gc.name;
    EXPECT_EQ(Describe(bytes), gc.reports) << gc.name;
  }
}

std::string ScratchFile(const char* name) {
  std::string pattern = "/tmp/touchsim-contact-XXXXXX";
  return (mkdtemp(&pattern[0]) ? pattern : std::string("/tmp")) + "/" + name;
}

// 'P''L' makes word 56 permanent and nothing else: a restart keeps the automatic right
// click and drops the other words that were only in RAM.
TEST(PermanentWords, PlKeepsWord56AloneAcrossARestart) {
  ControllerSetup setup;
  setup.stateFile = ScratchFile("pl.block");
  {
    Controller c(setup);
    // clang-format off
    EXPECT_EQ(c.Feed("\x01SP380001\r\x01SP3E0100\r\x01PL\r"), "\x01" "0\r\x01" "0\r\x01" "0\r");
    // clang-format on
  }
  Controller restarted(setup);
  EXPECT_EQ(restarted.Word(56), 1);
  EXPECT_EQ(restarted.Word(62), 600);
  restarted.SetWord(56, 0);
  restarted.Feed("\x01PL\r");
  EXPECT_EQ(Controller(setup).Word(56), 0);
  // A block file that cannot be written: refused, the permanent word as it was.
  setup.stateFile = ScratchFile("missing-dir/pl.block");
  Controller c(setup);
  c.SetWord(56, 1);
  // clang-format off
  EXPECT_EQ(c.Feed("\x01PL\r"), "\x01" "1\r");
  // clang-format on
  EXPECT_EQ(c.PermanentWord(56), 0);
}

// A linearization table left half written (a calibration killed between its writes)
// must never become permanent; a complete one and the factory's zeros may.
TEST(PermanentWords, WpRefusesATableThatDoesNotRise) {
  struct TableCase {
    const char* name;
    std::map<int, uint16_t> table;
    bool kept;
  };
  std::map<int, uint16_t> torn = ShiftedTable(0);
  for (int i = 20; i < 50; ++i) torn[i] = 0;  // the last three rows not written yet
  std::map<int, uint16_t> crossed = ShiftedTable(0);
  crossed[2 * 12 + 1] = static_cast<uint16_t>(kLines[3] + 1);  // the middle point below the one under it
  const TableCase cases[] = {
      {"the factory's zeros", {}, true},
      {"the neutral table", ShiftedTable(0), true},
      {"a calibrated table", ShiftedTable(-60), true},
      {"torn: three rows still zero", torn, false},
      {"a Y that does not rise down its column", crossed, false},
      {"one word of the factory's zeros written", {{0, 410}}, false},
  };
  for (const TableCase& tc : cases) {
    ControllerSetup setup;
    setup.stateFile = ScratchFile("wp.block");
    Controller c(setup);
    c.SetWord(62, 1000);
    for (const auto& [index, value] : tc.table) c.SetWord(index, value);
    // clang-format off
    EXPECT_EQ(c.Feed("\x01WP\r"), tc.kept ? "\x01" "0\r" : "\x01" "1\r") << tc.name;
    // clang-format on
    EXPECT_EQ(Controller(setup).Word(62), tc.kept ? 1000 : 600) << tc.name << ": nothing of a refused block is kept";
    EXPECT_EQ(c.PermanentWord(62), tc.kept ? 1000 : 600) << tc.name;
  }
}

}  // namespace
