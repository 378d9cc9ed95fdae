// What the system holds of a line's input when it refuses some: the owed release.
#include <gtest/gtest.h>

#include "service/InputDeliveryRules.h"

namespace {

using namespace touchservice;
using Kind = InputAction::Kind;

constexpr Kind M = Kind::Move, LD = Kind::LeftDown, LU = Kind::LeftUp, RD = Kind::RightDown, RU = Kind::RightUp;

// One batch from the touch rules, how much of its outgoing form the system took (-1:
// all), and what went out and what is held and owed afterwards.
struct Step {
  std::vector<Kind> actions;
  int accepted;
  std::vector<Kind> out;
  Button held;
  bool owes;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

std::vector<InputAction> Actions(const std::vector<Kind>& kinds, uint32_t stamp) {
  std::vector<InputAction> actions;
  int x = 10;
  for (Kind k : kinds) actions.push_back({k, {x += 10, 20}, stamp});
  return actions;
}

std::vector<Kind> Kinds(const std::vector<InputAction>& actions) {
  std::vector<Kind> kinds;
  for (const InputAction& a : actions) kinds.push_back(a.kind);
  return kinds;
}

const Case kCases[] = {
    {"all taken: nothing owed",
     {{{LD}, -1, {LD}, Button::Left, false},
      {{M}, -1, {M}, Button::Left, false},
      {{LU}, -1, {LU}, Button::None, false}}},
    {"a refused release is owed, sent alone on the tick until it goes",
     {{{LD}, -1, {LD}, Button::Left, false},
      {{M, LU}, 0, {M, LU}, Button::Left, true},
      {{}, 0, {LU}, Button::Left, true},
      {{}, -1, {LU}, Button::None, false},
      {{}, -1, {}, Button::None, false}}},
    {"an owed release goes before the next press",
     {{{RD}, -1, {RD}, Button::Right, false},
      {{RU}, 0, {RU}, Button::Right, true},
      {{LD}, -1, {RU, LD}, Button::Left, false},
      {{LU}, -1, {LU}, Button::None, false}}},
    {"the owed release taken, the press after it refused",
     {{{LD}, -1, {LD}, Button::Left, false},
      {{LU}, 0, {LU}, Button::Left, true},
      {{LD}, 1, {LU, LD}, Button::None, false},
      {{LU}, -1, {}, Button::None, false}}},
    {"a refused press is not held: its release is left out",
     {{{LD}, 0, {LD}, Button::None, false},
      {{M}, -1, {M}, Button::None, false},
      {{M, LU}, -1, {M}, Button::None, false}}},
    {"part of a batch taken: the release after the cut is owed",
     {{{LD}, -1, {LD}, Button::Left, false}, {{M, LU}, 1, {M, LU}, Button::Left, true}}},
    {"a press and its release in one batch, both refused: nothing held",
     {{{LD, LU}, 0, {LD, LU}, Button::None, false}}},
};

TEST(InputDelivery, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    InputDelivery delivery;
    uint32_t stamp = 1000;
    int step = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE("step " + std::to_string(++step));
      const std::vector<InputAction> out = delivery.Outgoing(Actions(s.actions, stamp), stamp);
      EXPECT_EQ(Kinds(out), s.out);
      delivery.Delivered(out, s.accepted < 0 ? out.size() : static_cast<size_t>(s.accepted));
      EXPECT_EQ(delivery.Held(), s.held);
      EXPECT_EQ(delivery.Owes(), s.owes);
      stamp += 20;
    }
  }
}

TEST(InputDelivery, TheOwedReleaseGoesWhereTheRefusedOneWas) {
  InputDelivery delivery;
  std::vector<InputAction> down{{LD, {5, 5}, 100}}, up{{LU, {300, 200}, 120}};
  delivery.Delivered(delivery.Outgoing(down, 100), 1);
  delivery.Delivered(delivery.Outgoing(up, 120), 0);
  const std::vector<InputAction> retry = delivery.Outgoing({}, 140);
  ASSERT_EQ(retry.size(), 1u);
  EXPECT_EQ(retry[0].at, (Pixel{300, 200}));
  EXPECT_EQ(retry[0].stamp, 140u);
}

TEST(InputDelivery, TheLineTicksWhileAButtonIsDownOrAReleaseIsOwed) {
  InputDelivery delivery;
  EXPECT_FALSE(LineTicks(Button::None, delivery));
  EXPECT_TRUE(LineTicks(Button::Left, delivery));
  delivery.Delivered(delivery.Outgoing({{LD, {}, 1}}, 1), 1);
  delivery.Delivered(delivery.Outgoing({{LU, {}, 2}}, 2), 0);
  EXPECT_TRUE(LineTicks(Button::None, delivery));  // the interpreter let go, the system did not
}

}  // namespace
