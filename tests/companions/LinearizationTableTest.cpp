// Calibrix's table arithmetic: the neutral table, the completion of 4- and 9-point runs
// by bilinear interpolation, the units of a display, and the firmware model closing the
// loop by inverting the table.
#include "LinearizationTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "touchsim/FirmwareModel.h"

using namespace calibrix;

namespace {

// The measurements a run takes when the panel reports every touch at f(ideal position).
std::map<int, UnitPoint> Measure(Procedure procedure, const std::function<UnitPoint(UnitPoint)>& panel) {
  std::map<int, UnitPoint> measured;
  const Table neutral = NeutralTable();
  for (int point : MeasuredPoints(procedure)) measured[point] = panel(neutral[point]);
  return measured;
}

touchsim::WordBlock BlockWith(const Table& table) {
  touchsim::WordBlock block = touchsim::FactoryWords();
  const std::vector<uint16_t> words = TableWords(table);
  for (size_t i = 0; i < words.size(); ++i) block[i] = words[i];
  return block;
}

}  // namespace

TEST(LinearizationTable, NeutralTableHoldsTheIdealGridRowByRow) {
  EXPECT_EQ(GridLineUnits(0), 410);
  EXPECT_EQ(GridLineUnits(1), 1229);
  EXPECT_EQ(GridLineUnits(2), 2048);
  EXPECT_EQ(GridLineUnits(3), 2867);
  EXPECT_EQ(GridLineUnits(4), 3686);
  const std::vector<uint16_t> words = TableWords(NeutralTable());
  ASSERT_EQ(words.size(), 50u);
  EXPECT_EQ(words[0], 410);   // X0
  EXPECT_EQ(words[1], 410);   // Y0
  EXPECT_EQ(words[2], 1229);  // X1: next column of the first row
  EXPECT_EQ(words[3], 410);
  EXPECT_EQ(words[10], 410);  // X5: first column of the second row
  EXPECT_EQ(words[11], 1229);
  EXPECT_EQ(words[48], 3686);  // X24
  EXPECT_EQ(words[49], 3686);  // Y24
  EXPECT_EQ(TableFromWords(words), NeutralTable());
}

TEST(LinearizationTable, OnlyRisingTablesAreTakenFromTheController) {
  EXPECT_FALSE(TableFromWords(std::vector<uint16_t>(50, 0))) << "never linearized";
  std::vector<uint16_t> words = TableWords(NeutralTable());
  words[2] = 300;  // X1 left of X0
  EXPECT_FALSE(TableFromWords(words));
  words = TableWords(NeutralTable());
  words[11] = 400;  // Y5 above Y0
  EXPECT_FALSE(TableFromWords(words));
  words = TableWords(NeutralTable());
  words[49] = 5000;
  EXPECT_FALSE(TableFromWords(words)) << "beyond the units";
  EXPECT_FALSE(TableFromWords(std::vector<uint16_t>(49, 1)));
}

TEST(LinearizationTable, ProceduresMeasureCornersNinePointsOrAll) {
  EXPECT_EQ(MeasuredPoints(Procedure::FourPointCalibration), (std::vector<int>{0, 4, 20, 24}));
  EXPECT_EQ(MeasuredPoints(Procedure::NinePointLinearization), (std::vector<int>{0, 2, 4, 10, 12, 14, 20, 22, 24}));
  EXPECT_EQ(MeasuredPoints(Procedure::TwentyFivePointLinearization).size(), 25u);
}

TEST(LinearizationTable, UnmeasuredPointsFollowTheMeasuredOnesBilinearly) {
  const Table neutral = NeutralTable();
  const struct {
    const char* what;
    Procedure procedure;
    std::function<UnitPoint(UnitPoint)> panel;
  } cases[] = {
      {"4 points, panel shifted", Procedure::FourPointCalibration,
       [](UnitPoint p) {
         return UnitPoint{p.x + 80, p.y - 41};
       }},
      {"4 points, panel scaled", Procedure::FourPointCalibration,
       [](UnitPoint p) {
         return UnitPoint{p.x * 9 / 10 + 100, p.y * 11 / 10 - 50};
       }},
      {"9 points, panel shifted", Procedure::NinePointLinearization,
       [](UnitPoint p) {
         return UnitPoint{p.x - 33, p.y + 17};
       }},
      {"9 points, panel scaled", Procedure::NinePointLinearization,
       [](UnitPoint p) {
         return UnitPoint{p.x * 8 / 10 + 300, p.y * 11 / 10 - 150};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Table table = CompleteTable(neutral, c.procedure, Measure(c.procedure, c.panel));
    // An affine panel is reproduced everywhere, to the unit.
    for (int point = 0; point < kGridPoints; ++point) {
      SCOPED_TRACE(point);
      const UnitPoint want = c.panel(neutral[point]);
      EXPECT_LE(std::abs(table[point].x - want.x), 1);
      EXPECT_LE(std::abs(table[point].y - want.y), 1);
    }
  }
}

TEST(LinearizationTable, NineMeasuredPointsShapeTheirOwnCells) {
  // One bent measurement (the centre) moves the points between it and its neighbours
  // half way, and leaves the outer cells' far points alone.
  const Table neutral = NeutralTable();
  auto measured = Measure(Procedure::NinePointLinearization, [](UnitPoint p) { return p; });
  measured[12] = {2048 + 100, 2048 - 60};
  const Table table = CompleteTable(neutral, Procedure::NinePointLinearization, measured);
  EXPECT_EQ(table[12], (UnitPoint{2148, 1988}));
  EXPECT_EQ(table[7], (UnitPoint{1229 + 50 + 819, 1229 - 30})) << "between 2 and 12";
  EXPECT_EQ(table[6], (UnitPoint{1229 + 25, 1229 - 15})) << "cell centre: a quarter";
  EXPECT_EQ(table[0], neutral[0]);
  EXPECT_EQ(table[5], neutral[5]) << "between 0 and 10, both unmoved";
}

TEST(LinearizationTable, AStartTableKeepsItsShapeBetweenMeasuredPoints) {
  // Without -I the run corrects the present table: a bend of the start table between the
  // corners survives a 4-point calibration that finds the corners where they were.
  Table start = NeutralTable();
  start[12] = {2100, 2000};
  const auto measured = Measure(Procedure::FourPointCalibration, [](UnitPoint p) { return p; });
  EXPECT_EQ(CompleteTable(start, Procedure::FourPointCalibration, measured)[12], (UnitPoint{2100, 2000}));
  // A shift found at every corner shifts the whole table.
  const auto shifted = Measure(Procedure::FourPointCalibration, [](UnitPoint p) {
    return UnitPoint{p.x + 40, p.y + 40};
  });
  EXPECT_EQ(CompleteTable(start, Procedure::FourPointCalibration, shifted)[12], (UnitPoint{2140, 2040}));
}

TEST(LinearizationTable, ResultsStayWithinTheUnits) {
  const auto measured = Measure(Procedure::FourPointCalibration, [](UnitPoint p) {
    return UnitPoint{p.x * 2 - 500, p.y * 2 - 500};
  });
  for (const UnitPoint& p : CompleteTable(NeutralTable(), Procedure::FourPointCalibration, measured)) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 4095);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 4095);
  }
}

TEST(DisplayUnits, PixelsAndUnitsAcrossADisplay) {
  EXPECT_EQ(PixelToUnits(0, 1280), 0);
  EXPECT_EQ(PixelToUnits(1279, 1280), 4095);
  EXPECT_EQ(PixelToUnits(640, 1280), 2049);
  EXPECT_EQ(PixelToUnits(-5, 1280), 0) << "outside: the edge";
  EXPECT_EQ(PixelToUnits(2000, 1280), 4095);
  EXPECT_EQ(UnitsToPixel(0, 1024), 0);
  EXPECT_EQ(UnitsToPixel(4095, 1024), 1023);
  EXPECT_EQ(UnitsToPixel(410, 1024), 102);
  for (int extent : {640, 768, 1024, 1080, 1280})
    for (int line = 0; line < kGridLines; ++line) {
      const int units = GridLineUnits(line);
      EXPECT_LE(std::abs(PixelToUnits(UnitsToPixel(units, extent), extent) - units), 4095 / (extent - 1));
    }
  EXPECT_EQ(PixelToUnits(0, 1), 0);
}

TEST(DisplayUnits, TouchesWithinHalfAGridStepCount) {
  const struct {
    int dx, dy;
    bool counts;
  } cases[] = {{0, 0, true}, {128, 0, true}, {129, 0, false}, {0, 102, true}, {0, -103, false}, {-128, 102, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(CloseEnough(500, 400, 500 + c.dx, 400 + c.dy, 1280, 1024), c.counts);
  }
}

TEST(FirmwareTable, ARawPositionMapsBackOntoTheScreen) {
  const Table neutral = NeutralTable();
  // A panel that reports touches 60 units right and 35 up, slightly stretched.
  auto panel = [](UnitPoint p) { return UnitPoint{p.x * 21 / 20 - 40, p.y - 35}; };
  const Table measured =
      CompleteTable(neutral, Procedure::NinePointLinearization, Measure(Procedure::NinePointLinearization, panel));
  const touchsim::WordBlock block = BlockWith(measured);
  const struct {
    const char* what;
    UnitPoint screen;
  } cases[] = {{"grid point", {410, 410}},   {"centre", {2048, 2048}},         {"inside a cell", {1500, 2500}},
               {"last point", {3686, 3686}}, {"beyond the grid", {100, 4000}}, {"near the corner", {4000, 200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UnitPoint raw = panel(c.screen);
    const touchsim::Position mapped = touchsim::MapThroughTable(block, {raw.x, raw.y});
    EXPECT_LE(std::abs(mapped.x - c.screen.x), 2);
    EXPECT_LE(std::abs(mapped.y - c.screen.y), 2);
  }
}

TEST(FirmwareTable, ABentGridIsInvertedCellByCell) {
  Table table = NeutralTable();
  table[12] = {2200, 1900};  // the centre reported up and to the right
  const touchsim::WordBlock block = BlockWith(table);
  auto map = [&block](int x, int y) { return touchsim::MapThroughTable(block, {x, y}); };
  EXPECT_EQ(map(2200, 1900).x, 2048);
  EXPECT_EQ(map(2200, 1900).y, 2048);
  EXPECT_EQ(map(410, 410).x, 410) << "a corner stays";
  // Half way between the raw positions of points 11 and 12 lies half way on the screen.
  const touchsim::Position half = map((1229 + 2200) / 2, (2048 + 1900) / 2);
  EXPECT_NEAR(half.x, (1229 + 2048) / 2, 2);
  EXPECT_NEAR(half.y, (1638 + 2048) / 2 + 205, 2);
}

TEST(FirmwareTable, ATableThatDoesNotRiseLeavesPositionsAlone) {
  const touchsim::WordBlock factory = touchsim::FactoryWords();
  const touchsim::Position same = touchsim::MapThroughTable(factory, {1234, 3210});
  EXPECT_EQ(same.x, 1234);
  EXPECT_EQ(same.y, 3210);
}
