// The manual right click's state machine, fed as the low-level mouse hook feeds it.
#include <gtest/gtest.h>

#include "companions/holdclick/HoldclickRules.h"

namespace {

using holdclick::Injection;
using holdclick::MouseAction;
using holdclick::MouseInput;
using holdclick::Phase;
using holdclick::Reaction;
using holdclick::RightClickRules;

MouseInput At(MouseAction action, int x, int y) {
  MouseInput input;
  input.action = action;
  input.at = {x, y};
  return input;
}

MouseInput OnTool(MouseAction action) {
  MouseInput input = At(action, 5, 5);
  input.onTool = true;
  return input;
}

MouseInput Ours(MouseAction action, int x, int y) {
  MouseInput input = At(action, x, y);
  input.sentByTool = true;
  return input;
}

void ExpectPassed(const Reaction& r) {
  EXPECT_FALSE(r.swallow);
  EXPECT_EQ(Injection::None, r.inject);
  EXPECT_FALSE(r.disarmed);
}

TEST(HoldclickRules, IdleToolLetsEverythingThrough) {
  RightClickRules rules;
  for (auto action : {MouseAction::LeftDown, MouseAction::Move, MouseAction::LeftUp, MouseAction::Other}) {
    ExpectPassed(rules.OnMouse(At(action, 100, 200)));
  }
  EXPECT_EQ(Phase::Idle, rules.phase());
}

TEST(HoldclickRules, ArmedToolTurnsTheNextTouchIntoARightClickAtItsPoints) {
  RightClickRules rules;
  rules.ToggleFromTool();
  ASSERT_EQ(Phase::Armed, rules.phase());
  ExpectPassed(rules.OnMouse(At(MouseAction::Move, 300, 310)));  // the finger on its way

  Reaction press = rules.OnMouse(At(MouseAction::LeftDown, 320, 330));
  EXPECT_TRUE(press.swallow);
  EXPECT_EQ(Injection::RightDown, press.inject);
  EXPECT_EQ(320, press.at.x);
  EXPECT_EQ(330, press.at.y);
  EXPECT_FALSE(press.disarmed);
  EXPECT_EQ(Phase::Pressed, rules.phase());

  // The right press we sent comes back through the hook: untouched.
  ExpectPassed(rules.OnMouse(Ours(MouseAction::Other, 320, 330)));
  // Dragging with the right button held: moves pass.
  ExpectPassed(rules.OnMouse(At(MouseAction::Move, 340, 335)));

  Reaction release = rules.OnMouse(At(MouseAction::LeftUp, 341, 336));
  EXPECT_TRUE(release.swallow);
  EXPECT_EQ(Injection::RightUp, release.inject);
  EXPECT_EQ(341, release.at.x);
  EXPECT_EQ(336, release.at.y);
  EXPECT_TRUE(release.disarmed);
  EXPECT_EQ(Phase::Idle, rules.phase());

  // One right click per arming: the touch after it is a left click again.
  ExpectPassed(rules.OnMouse(At(MouseAction::LeftDown, 10, 10)));
  ExpectPassed(rules.OnMouse(At(MouseAction::LeftUp, 10, 10)));
}

TEST(HoldclickRules, InputTheToolSentItselfIsNeverTurnedRound) {
  RightClickRules rules;
  rules.ToggleFromTool();
  ExpectPassed(rules.OnMouse(Ours(MouseAction::LeftDown, 50, 50)));
  EXPECT_EQ(Phase::Armed, rules.phase());
}

TEST(HoldclickRules, TouchingTheToolAgainDisarmsWithoutAClick) {
  RightClickRules rules;
  rules.ToggleFromTool();
  // The touch on the tool reaches the tool's window (which toggles on its click).
  ExpectPassed(rules.OnMouse(OnTool(MouseAction::LeftDown)));
  ExpectPassed(rules.OnMouse(OnTool(MouseAction::LeftUp)));
  EXPECT_EQ(Phase::Armed, rules.phase());
  rules.ToggleFromTool();
  EXPECT_EQ(Phase::Idle, rules.phase());
  ExpectPassed(rules.OnMouse(At(MouseAction::LeftDown, 1, 1)));
}

TEST(HoldclickRules, WhileTheRightButtonIsDownItsReleaseIsStillOwed) {
  RightClickRules rules;
  rules.ToggleFromTool();
  rules.OnMouse(At(MouseAction::LeftDown, 7, 8));
  // A click on the tool now (or a second press) must not leave the right button down.
  rules.ToggleFromTool();
  EXPECT_EQ(Phase::Pressed, rules.phase());
  Reaction second = rules.OnMouse(At(MouseAction::LeftDown, 9, 9));
  EXPECT_TRUE(second.swallow);
  EXPECT_EQ(Injection::None, second.inject);
  EXPECT_EQ(Injection::RightUp, rules.OnMouse(At(MouseAction::LeftUp, 9, 9)).inject);
}

TEST(HoldclickRules, AReleaseWithoutItsPressIsLeftAlone) {
  // The arming touch's own release can reach the hook after the tool armed.
  RightClickRules rules;
  rules.ToggleFromTool();
  ExpectPassed(rules.OnMouse(At(MouseAction::LeftUp, 5, 5)));
  EXPECT_EQ(Phase::Armed, rules.phase());
}

// The system maps an absolute value v back to the pixel left + v * width / 65536.
int BackToPixel(int v, int left, int width) {
  return left + static_cast<int>((static_cast<long long>(v) * width) >> 16);
}

TEST(HoldclickRules, AbsoluteInputCoordinatesLandOnThePixelTouched) {
  const struct {
    int left, top, width, height;
  } desktops[] = {
      {0, 0, 1024, 768},      {-1920, 0, 3840, 1080},  // a second monitor left of the primary
      {0, -1200, 1920, 2280},                          // one above it
      {0, 0, 7680, 4320},     {0, 0, 65000, 3},        // x * 65536 beyond 32 bits
  };
  for (const auto& d : desktops) {
    for (int fx : {0, 1, 2, 3, 5, 7}) {
      const int x = d.left + static_cast<int>(static_cast<long long>(d.width - 1) * fx / 7);
      const int y = d.top + static_cast<int>(static_cast<long long>(d.height - 1) * (7 - fx) / 7);
      const auto a = holdclick::AbsoluteInputCoordinates({x, y}, d.left, d.top, d.width, d.height);
      ASSERT_GE(a.x, 0);
      ASSERT_LE(a.x, 65535);
      EXPECT_EQ(x, BackToPixel(a.x, d.left, d.width)) << d.width << " wide, x " << x;
      EXPECT_EQ(y, BackToPixel(a.y, d.top, d.height)) << d.height << " high, y " << y;
    }
  }
  // Outside the desktop: held at its edges; a degenerate size gives 0, not a division by 0.
  auto outside = holdclick::AbsoluteInputCoordinates({5000, -10}, 0, 0, 1024, 768);
  EXPECT_EQ(65535, outside.x);
  EXPECT_EQ(0, outside.y);
  EXPECT_EQ(0, holdclick::AbsoluteInputCoordinates({3, 3}, 0, 0, 0, 0).x);
}

TEST(HoldclickRules, CommandLinesOfTheProgramAloneAreAccepted) {
  const struct {
    const wchar_t* line;
    bool accepted;
  } cases[] = {
      {nullptr, true},
      {L"", true},
      {L"   ", true},
      {L"Holdclick.exe", true},
      {L"holdclick", true},
      {L"\"C:\\Program Files\\Zentrova\\Holdclick.exe\"", true},
      // CreateProcessW with the path as application and no line of its own.
      {L"C:\\Program Files\\Zentrova\\Holdclick.exe", true},
      {L"C:\\Program Files\\Zentrova\\Holdclick.exe  ", true},
      {L"Holdclick.exe -x", false},
      {L"\"C:\\Zentrova\\Holdclick.exe\" /arm", false},
      {L"-3", false},
      {L"NotHoldclick.exe", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.accepted, holdclick::IsAcceptedCommandLine(c.line)) << (c.line ? c.line : L"(null)");
  }
}

}  // namespace
