#include "rules/MonitorLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace monitor;

namespace {

MonitorTable TableOf(const std::vector<Rect>& monitors) {
  MonitorTable t;
  FillTable(t, monitors);
  return t;
}

std::vector<std::wstring> Names(const MonitorTable& t) {
  std::vector<std::wstring> names;
  for (int k = 0; k < t.count; ++k) names.emplace_back(t.names[k]);
  return names;
}

std::vector<Rect> Row(int displays, int width = 1920, int height = 1080) {
  std::vector<Rect> r;
  for (int i = 0; i < displays; ++i) r.push_back({i * width, 0, (i + 1) * width, height});
  return r;
}

// Stored registry values; a missing name cannot be read.
StoredValueReader Stored(std::map<std::wstring, uint32_t> values, std::vector<std::wstring>* readOrder = nullptr) {
  return [values, readOrder](const wchar_t* name) -> std::optional<uint32_t> {
    if (readOrder) readOrder->push_back(name);
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(MonitorMap, TwoDisplaysSideBySideScaleIntoTheArea) {
  MonitorTable t = TableOf(Row(2));
  auto buttons = LayoutButtons(t, ComputeDesktopBounds(t), {20, 30, 320, 255});
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0], (Rect{22, 32, 168, 112}));
  EXPECT_EQ(buttons[1], (Rect{172, 32, 318, 112}));
}

TEST(MonitorMap, DisplayLeftOfThePrimaryStartsAtTheAreaEdge) {
  MonitorTable t = TableOf({{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}});
  DesktopBounds b = ComputeDesktopBounds(t);
  EXPECT_EQ(b.left, -1920);
  auto buttons = LayoutButtons(t, b, {20, 30, 320, 255});
  EXPECT_EQ(buttons[1].left, 22);   // the left display
  EXPECT_EQ(buttons[0].left, 172);  // the primary one, right of it
}

TEST(MonitorMap, PortraitDesktopUsesThreeQuartersOfTheWidth) {
  MonitorTable t = TableOf({{0, 0, 1080, 1920}});
  auto buttons = LayoutButtons(t, ComputeDesktopBounds(t), {0, 0, 400, 300});
  // sx = 300, sy = 300, D = 1920
  EXPECT_EQ(buttons[0], (Rect{2, 2, 1080 * 300 / 1920 - 2, 298}));
}

TEST(MonitorMap, EmptyTableGivesNoButtons) {
  MonitorTable t;
  EXPECT_TRUE(LayoutButtons(t, ComputeDesktopBounds(t), {0, 0, 400, 300}).empty());
}

TEST(MonitorTable, TenthMonitorIsLeftOut) {
  MonitorTable t = TableOf(Row(10));
  EXPECT_EQ(t.count, 9);
  EXPECT_EQ(Names(t).back(), L"9");
  EXPECT_EQ(t.rects[8].left, 8 * 1920);
}

TEST(DisplaySplit, SideBySideInThreeParts) {
  MonitorTable t = TableOf(Row(1));
  EXPECT_EQ(ApplyDisplaySplit(t, {1, 1, 3}), 3);
  EXPECT_EQ(Names(t), (std::vector<std::wstring>{L"1-1", L"1-2", L"1-3"}));
  EXPECT_EQ(t.rects[0], (Rect{0, 0, 640, 1080}));
  EXPECT_EQ(t.rects[1], (Rect{640, 0, 1280, 1080}));
  EXPECT_EQ(t.rects[2], (Rect{1280, 0, 1920, 1080}));
}

TEST(DisplaySplit, StackedPartsOfTheSecondDisplayFollowTheLastDisplay) {
  MonitorTable t = TableOf(Row(2));
  EXPECT_EQ(ApplyDisplaySplit(t, {2, 2, 2}), 3);
  EXPECT_EQ(Names(t), (std::vector<std::wstring>{L"1", L"2-1", L"2-2"}));
  EXPECT_EQ(t.rects[1], (Rect{1920, 0, 3840, 540}));
  EXPECT_EQ(t.rects[2], (Rect{1920, 540, 3840, 1080}));
}

TEST(DisplaySplit, QuadrantsAreNumberedRowByRow) {
  MonitorTable t = TableOf(Row(1));
  EXPECT_EQ(ApplyDisplaySplit(t, {1, 3, 2}), 4);  // type 3 always has four parts
  EXPECT_EQ(Names(t), (std::vector<std::wstring>{L"1-1", L"1-2", L"1-3", L"1-4"}));
  EXPECT_EQ(t.rects[0], (Rect{0, 0, 960, 540}));
  EXPECT_EQ(t.rects[1], (Rect{960, 0, 1920, 540}));
  EXPECT_EQ(t.rects[2], (Rect{0, 540, 960, 1080}));
  EXPECT_EQ(t.rects[3], (Rect{960, 540, 1920, 1080}));
}

TEST(DisplaySplit, SplitsThatDoNotApplyLeaveTheTable) {
  struct Case {
    const char* why;
    int displays;
    SplitSettings split;
    int count;
  };
  const Case cases[] = {
      {"no display", 1, {0, 1, 2}, 1},
      {"unknown type", 1, {1, 4, 2}, 1},
      {"no part count", 1, {1, 1, 0}, 1},
      {"display beyond the table", 2, {3, 1, 2}, 2},
      {"eight displays and two parts do not fit", 8, {1, 1, 2}, 8},
      {"seven displays and two parts fit", 7, {1, 1, 2}, 8},
      {"more than four parts count as four", 1, {1, 1, 7}, 4},
  };
  for (const Case& c : cases) {
    MonitorTable t = TableOf(Row(c.displays));
    EXPECT_EQ(ApplyDisplaySplit(t, c.split), c.count) << c.why;
    EXPECT_EQ(t.count, c.count) << c.why;
  }
}

TEST(StoredSplit, ChecksAtStartUp) {
  struct Case {
    const char* why;
    int monitors;
    std::map<std::wstring, uint32_t> stored;
    SplitSettings expected;
  };
  const Case cases[] = {
      {"valid side-by-side split", 1, {{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 3}}, {1, 1, 3}},
      {"type 3 always four parts", 1, {{L"SplitDisplay", 1}, {L"SplitType", 3}, {L"SplitNumber", 2}}, {1, 3, 4}},
      {"display beyond the monitors", 2, {{L"SplitDisplay", 3}, {L"SplitType", 1}, {L"SplitNumber", 2}}, {}},
      {"more than four parts", 2, {{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 5}}, {}},
      {"unknown type", 1, {{L"SplitDisplay", 1}, {L"SplitType", 0}, {L"SplitNumber", 2}}, {}},
      {"nothing stored", 1, {}, {}},
      {"type unreadable", 1, {{L"SplitDisplay", 1}}, {}},
      {"number unreadable stays 0", 1, {{L"SplitDisplay", 1}, {L"SplitType", 2}}, {1, 2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidateStoredSplit(c.monitors, Stored(c.stored)), c.expected) << c.why;
}

TEST(StoredSplit, QuadrantTypeDoesNotReadThePartCount) {
  std::vector<std::wstring> order;
  ValidateStoredSplit(1, Stored({{L"SplitDisplay", 1}, {L"SplitType", 3}}, &order));
  EXPECT_EQ(order, (std::vector<std::wstring>{L"SplitDisplay", L"SplitType"}));
}

TEST(StoredSplit, NoPartCountWithAStoredTypeShowsTheDisplayWhole) {
  MonitorTable t = TableOf(Row(1));
  SplitSettings s = ValidateStoredSplit(1, Stored({{L"SplitDisplay", 1}, {L"SplitType", 1}, {L"SplitNumber", 0}}));
  EXPECT_EQ(ApplyDisplaySplit(t, s), 1);
  EXPECT_EQ(Names(t), (std::vector<std::wstring>{L"1"}));
}

TEST(SplitMenu, CheckedItemForEachCombination) {
  struct Case {
    uint32_t type, number;
    int command;
  };
  const Case cases[] = {{1, 2, 6001}, {1, 3, 6002}, {1, 4, 6003}, {2, 2, 6004}, {2, 3, 6005},
                        {2, 4, 6006}, {3, 4, 6007}, {3, 2, 6008}, {0, 0, 6008}, {1, 5, 6008}};
  for (const Case& c : cases) EXPECT_EQ(CheckedSplitCommand(c.type, c.number), c.command) << c.type << "/" << c.number;
  // Every command maps back to the combination it checks.
  for (int command = 6001; command <= 6008; ++command) {
    auto split = SplitForCommand(command);
    ASSERT_TRUE(split);
    EXPECT_EQ(CheckedSplitCommand(split->type, split->number), command);
  }
  EXPECT_FALSE(SplitForCommand(6009));
}

TEST(SplitMenu, PositionCaptionsFindOnlyWholeDisplays) {
  MonitorTable t = TableOf(Row(2));
  ApplyDisplaySplit(t, {1, 1, 2});  // entries 1-1, 2, 1-2
  EXPECT_EQ(FindEntryByName(t, L"2"), 1);
  EXPECT_EQ(FindEntryByName(t, L"1"), -1);
  EXPECT_EQ(FindEntryByName(t, L"3"), -1);
}

TEST(DisplayButton, CaptionPosition) {
  EXPECT_EQ(CaptionX(110, 1), 48);
  EXPECT_EQ(CaptionX(110, 2), 41);
  EXPECT_EQ(CaptionY(80), 35);
}

TEST(DrawingArea, FourToThreeInsideTheFrame) {
  Rect frame{10, 30, 334, 237};
  Rect a = DrawingAreaInFrame(frame);
  EXPECT_EQ((a.right - a.left) * 3 / 4, a.bottom - a.top);
  EXPECT_GE(a.left, frame.left);
  EXPECT_LE(a.right, frame.right);
  EXPECT_GE(a.top, frame.top);
  // Room below for a map as tall as the area is wide (a square desktop).
  EXPECT_LE(a.top + (a.right - a.left), frame.bottom);
}

// The map of each desktop shape fills the frame (less its 6-pixel margin) as far as it
// can undistorted, centred: here the Monitor page's frame, 324 x 207 pixels.
TEST(MapInFrame, DesktopShapesFillTheFrameUndistortedAndCentred) {
  const Rect frame{10, 30, 334, 237};
  const Rect inner{16, 36, 328, 231};  // 312 x 195
  struct Case {
    const char* shape;
    std::vector<Rect> monitors;
    int mapWidth, mapHeight;  // the map's extent, 2-pixel gaps included
  };
  const Case cases[] = {
      // 3840 x 1080: the width decides, 312 * 1080 / 3840.
      {"two side by side", Row(2), 312, 87},
      // 3840 x 2160: still the width, 312 * 2160 / 3840.
      {"2 x 2", {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}, {0, 1080, 1920, 2160}, {1920, 1080, 3840, 2160}}, 312, 175},
      // 15360 x 1080.
      {"eight in a row", Row(8), 312, 21},
      // 3000 x 1920: the height decides, 195 * 3000 / 1920 = 304 (a multiple of 4).
      {"portrait beside landscape", {{0, 0, 1080, 1920}, {1080, 0, 3000, 1080}}, 304, 194},
      // 1080 x 1920 alone: the height decides, 1080 * 195 / 1920.
      {"one portrait", {{0, 0, 1080, 1920}}, 109, 195},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    MonitorTable t = TableOf(c.monitors);
    const DesktopBounds bounds = ComputeDesktopBounds(t);
    const std::vector<Rect> buttons = LayoutButtons(t, bounds, MapAreaInFrame(frame, bounds));
    ASSERT_EQ(buttons.size(), c.monitors.size());
    Rect map{buttons[0].left - 2, buttons[0].top - 2, buttons[0].right + 2, buttons[0].bottom + 2};
    for (const Rect& b : buttons) {
      map.left = std::min(map.left, b.left - 2);
      map.top = std::min(map.top, b.top - 2);
      map.right = std::max(map.right, b.right + 2);
      map.bottom = std::max(map.bottom, b.bottom + 2);
    }
    EXPECT_EQ(map.right - map.left, c.mapWidth);
    EXPECT_EQ(map.bottom - map.top, c.mapHeight);
    // Inside the frame and centred in it.
    EXPECT_GE(map.left, inner.left);
    EXPECT_GE(map.top, inner.top);
    EXPECT_LE(map.right, inner.right);
    EXPECT_LE(map.bottom, inner.bottom);
    EXPECT_NEAR(map.left - inner.left, inner.right - map.right, 1);
    EXPECT_NEAR(map.top - inner.top, inner.bottom - map.bottom, 1);
    // Undistorted: every display keeps its shape (within a pixel of rounding per side).
    for (size_t k = 0; k < buttons.size(); ++k) {
      const Rect& m = c.monitors[k];
      const double scale = double(c.mapWidth) / (bounds.right - bounds.left);
      EXPECT_NEAR(buttons[k].right - buttons[k].left + 4, (m.right - m.left) * scale, 2.0) << "display " << k + 1;
      EXPECT_NEAR(buttons[k].bottom - buttons[k].top + 4, (m.bottom - m.top) * scale, 2.0) << "display " << k + 1;
    }
  }
}

TEST(MapInFrame, DesktopOfNoSizeGetsTheFourToThreeArea) {
  const Rect frame{10, 30, 334, 237};
  EXPECT_EQ(MapAreaInFrame(frame, DesktopBounds{}), DrawingAreaInFrame(frame));
}

TEST(SplitMenu, AnEntryNamesItsDisplay) {
  MonitorTable t = TableOf(Row(2));
  ApplyDisplaySplit(t, {2, 1, 3});  // entries "1", "2-1", "2-2", "2-3"
  EXPECT_EQ(DisplayOfEntry(t, 0), 1u);
  EXPECT_EQ(DisplayOfEntry(t, 1), 2u);
  EXPECT_EQ(DisplayOfEntry(t, 2), 2u);
  EXPECT_EQ(DisplayOfEntry(t, 3), 2u);
  EXPECT_EQ(DisplayOfEntry(t, 4), 0u);
  EXPECT_EQ(DisplayOfEntry(t, -1), 0u);
  MonitorTable quad = TableOf(Row(2));
  ApplyDisplaySplit(quad, {1, 3, 4});  // "1-1", "2", "1-2", "1-3", "1-4"
  EXPECT_EQ(DisplayOfEntry(quad, 1), 2u);
  EXPECT_EQ(DisplayOfEntry(quad, 4), 1u);
}
