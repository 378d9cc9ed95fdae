// Reports into input: presses, moves, releases, the lost lift and the touch sound.
#include <gtest/gtest.h>

#include "service/TouchRules.h"

namespace {

using namespace touchservice;
using Kind = InputAction::Kind;
using protocol::TouchReport;

const monitor::Rect kDisplay{1024, 0, 2048, 768};  // the second display of two
const DoubleClickSettings kDoubleClick{400, 40};
const SystemDoubleClick kSystem{500, 4, 4};

TouchReport Touch(int x, int y, bool right = false) { return {true, right, x, y}; }
TouchReport Lift(int x, int y) { return {false, false, x, y}; }

std::vector<Kind> Kinds(const TouchOutput& out) {
  std::vector<Kind> kinds;
  for (const InputAction& a : out.input) kinds.push_back(a.kind);
  return kinds;
}

class Interpreter : public ::testing::Test {
 protected:
  TouchOutput Feed(const TouchReport& report, uint32_t at) {
    return m_touch.Report(report, at, kDisplay, kDoubleClick, kSystem);
  }
  TouchInterpreter m_touch;
};

TEST_F(Interpreter, AStrokeIsPressMovesRelease) {
  TouchOutput down = Feed(Touch(0, 0), 1000);
  ASSERT_EQ(Kinds(down), (std::vector<Kind>{Kind::LeftDown}));
  EXPECT_EQ(down.input[0].at, (Pixel{1024, 0}));
  EXPECT_EQ(down.sounds, (std::vector<bool>{true}));
  EXPECT_EQ(Kinds(Feed(Touch(2048, 2048), 1010)), (std::vector<Kind>{Kind::Move}));
  EXPECT_TRUE(Feed(Touch(2048, 2048), 1020).input.empty());  // no move without motion
  TouchOutput up = Feed(Lift(4095, 4095), 1030);
  ASSERT_EQ(Kinds(up), (std::vector<Kind>{Kind::Move, Kind::LeftUp}));
  EXPECT_EQ(up.input[1].at, (Pixel{2047, 767}));
  EXPECT_EQ(up.sounds, (std::vector<bool>{false}));
  EXPECT_EQ(m_touch.Pressed(), Button::None);
}

TEST_F(Interpreter, ButtonModesPressAndReleaseAtTheFirstPoint) {
  // The controller in button mode sends a press and a release and nothing until lift.
  EXPECT_EQ(Kinds(Feed(Touch(100, 100), 1000)), (std::vector<Kind>{Kind::LeftDown}));
  EXPECT_EQ(Kinds(Feed(Lift(100, 100), 1001)), (std::vector<Kind>{Kind::LeftUp}));
  EXPECT_TRUE(m_touch.Tick(5000).input.empty());
}

TEST_F(Interpreter, TheControllersRightClickIsARightButton) {
  EXPECT_EQ(Kinds(Feed(Touch(100, 100, true), 1000)), (std::vector<Kind>{Kind::RightDown}));
  EXPECT_EQ(Kinds(Feed(Lift(100, 100), 1010)), (std::vector<Kind>{Kind::RightUp}));
}

TEST_F(Interpreter, ALostLiftIsReleasedAfterItsTimeout) {
  Feed(Touch(100, 100), 1000);
  Feed(Touch(200, 100), 1010);
  EXPECT_TRUE(m_touch.Tick(1010 + kLostLiftMs - 1).input.empty());
  TouchOutput out = m_touch.Tick(1010 + kLostLiftMs);
  ASSERT_EQ(Kinds(out), (std::vector<Kind>{Kind::LeftUp}));
  EXPECT_EQ(out.input[0].at, PanelToPixel(200, 100, kDisplay));
  EXPECT_EQ(m_touch.Pressed(), Button::None);
  // The next report of a touch is a new press, not the second half of a double click.
  TouchOutput again = Feed(Touch(200, 100), 1300);
  ASSERT_EQ(Kinds(again), (std::vector<Kind>{Kind::LeftDown}));
}

TEST_F(Interpreter, ALostLineReleasesAtOnce) {
  Feed(Touch(100, 100, true), 1000);
  EXPECT_EQ(Kinds(m_touch.LineLost(1001)), (std::vector<Kind>{Kind::RightUp}));
  EXPECT_TRUE(m_touch.LineLost(1002).input.empty());
}

TEST_F(Interpreter, TwoTapsMakeADoubleClickAtTheFirstPoint) {
  Feed(Touch(1000, 1000), 1000);
  Feed(Lift(1000, 1000), 1050);
  TouchOutput second = Feed(Touch(1040, 1030), 1200);  // a few pixels off
  ASSERT_EQ(Kinds(second), (std::vector<Kind>{Kind::LeftDown}));
  EXPECT_EQ(second.input[0].at, PanelToPixel(1000, 1000, kDisplay));
  TouchOutput up = Feed(Lift(1040, 1030), 1250);
  ASSERT_EQ(Kinds(up), (std::vector<Kind>{Kind::LeftUp}));  // held at the first point
  EXPECT_EQ(up.input[0].at, PanelToPixel(1000, 1000, kDisplay));
}

TEST_F(Interpreter, EveryActionStaysOnTheDisplayWhateverTheReport) {
  const TouchReport odd[] = {Touch(-1, -1), Touch(4095, 0), Touch(99999, 99999), Lift(-50, 5000), Touch(0, 4095, true)};
  uint32_t t = 1000;
  for (const TouchReport& r : odd)
    for (const InputAction& a : Feed(r, t += 10).input) {
      EXPECT_GE(a.at.x, kDisplay.left);
      EXPECT_LT(a.at.x, kDisplay.right);
      EXPECT_GE(a.at.y, kDisplay.top);
      EXPECT_LT(a.at.y, kDisplay.bottom);
    }
}

TEST(ChooseSound, BuzzerMediaAndSilence) {
  SoundSettings s;
  s.frequency = 1500;
  s.duration = 30;
  s.downFile = L"C:\\snd\\down.wav";
  s.upFile = L"";
  const SoundAction buzz = ChooseSound(true, s);
  EXPECT_EQ(buzz.kind, SoundAction::Kind::Buzzer);
  EXPECT_EQ(buzz.frequency, 1500);
  EXPECT_EQ(buzz.duration, 30);
  EXPECT_EQ(ChooseSound(false, s).kind, SoundAction::Kind::None);  // play-on-up off
  s.type = 2;
  EXPECT_EQ(ChooseSound(true, s).kind, SoundAction::Kind::File);
  EXPECT_EQ(ChooseSound(true, s).file, L"C:\\snd\\down.wav");
  s.onDown = false;
  s.onUp = true;
  EXPECT_EQ(ChooseSound(true, s).kind, SoundAction::Kind::None);
  EXPECT_EQ(ChooseSound(false, s).kind, SoundAction::Kind::None);  // no up file named
  s.type = 3;
  EXPECT_EQ(ChooseSound(false, s).kind, SoundAction::Kind::None);
}

}  // namespace
