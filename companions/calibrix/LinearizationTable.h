// The controller's linearization table and the arithmetic of a calibration run.
//
// Parameter words 0..49 hold, for each point of a 5 x 5 grid (row by row, X then Y),
// the position at which the panel reports a touch on that grid point, in controller
// units 0..4095 across the display. The grid lines lie at 10, 30, 50, 70 and 90 % of
// the display's width and height; the neutral table holds those ideal positions. The
// firmware maps a raw position back onto the screen by inverting the grid.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace calibrix {

constexpr int kGridLines = 5;
constexpr int kGridPoints = kGridLines * kGridLines;
constexpr int kTableWords = 2 * kGridPoints;
constexpr int kUnitsMax = 4095;

struct UnitPoint {
  int x = 0, y = 0;
  bool operator==(const UnitPoint& o) const { return x == o.x && y == o.y; }
};
using Table = std::array<UnitPoint, kGridPoints>;  // point r * 5 + c: row r, column c

// The ideal position of grid line 0..4 in controller units (410, 1229, 2048, 2867, 3686).
int GridLineUnits(int line);
Table NeutralTable();

std::vector<uint16_t> TableWords(const Table& table);
// The table held by 50 words, when it is one the firmware can invert: X rising along
// every row and Y rising down every column. Nothing otherwise (a controller that was
// never linearized holds zeros).
std::optional<Table> TableFromWords(const std::vector<uint16_t>& words);

// The callers' options, which do not count the points they measure: -9 measures the four
// corners, -4 the 3 x 3 points of rows and columns 0, 2, 4, -25 all points.
enum class Procedure {
  FourPointCalibration,         // -9
  NinePointLinearization,       // -4
  TwentyFivePointLinearization  // -25
};

// The grid lines a procedure measures, and its points row by row (the order shown).
std::vector<int> MeasuredLines(Procedure procedure);
std::vector<int> MeasuredPoints(Procedure procedure);

// The complete table after a run: each measured point as measured; every other point
// is its `start` position moved by the bilinear interpolation of the corrections
// (measured - start) of the measured points around it. From the neutral table this is
// the bilinear interpolation of the measured positions. Results stay within 0..4095.
Table CompleteTable(const Table& start, Procedure procedure, const std::map<int, UnitPoint>& measured);

// Controller units across a display `extent` pixels wide (or high): 0 at its first
// pixel, 4095 at its last, rounded to the nearest.
int PixelToUnits(int pixel, int extent);
int UnitsToPixel(int units, int extent);

// A touch counts for a target when it lies within half a grid step (10 % of the
// display's width and of its height) of it.
bool CloseEnough(int targetX, int targetY, int touchX, int touchY, int width, int height);

}  // namespace calibrix
