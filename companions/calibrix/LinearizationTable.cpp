/*
 * Holds the arithmetic between touches, display pixels and the 5 x 5 table. A procedure's lines
 * give the points to measure. CompleteTable then spreads the corrections found there over the
 * remaining points, and TableWords and TableFromWords convert to and from the controller's words.
 * It works in integers except for the interpolation, and keeps no state between calls.
 */
#include "LinearizationTable.h"

#include <algorithm>
#include <cstdlib>

namespace calibrix {

namespace {

int Clamp(int units) { return std::clamp(units, 0, kUnitsMax); }

// Neighbouring measured lines a <= line <= b and the fraction of the way from a to b.
void SurroundingLines(const std::vector<int>& lines, int line, int& a, int& b, double& fraction) {
  a = lines.front();
  b = lines.back();
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (line >= lines[i] && line <= lines[i + 1]) {
      a = lines[i];
      b = lines[i + 1];
      break;
    }
  }
  fraction = b == a ? 0.0 : static_cast<double>(line - a) / (b - a);
}

// The cast drops the fraction, so half is added away from zero first: -2.5 becomes -3.
int Round(double value) { return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5); }

}  // namespace

int GridLineUnits(int line) {
  // (10 + 20 * line) % of 4095, rounded half up.
  return (kUnitsMax * (10 + 20 * line) * 2 + 100) / 200;
}

Table NeutralTable() {
  Table table;
  for (int r = 0; r < kGridLines; ++r)
    for (int c = 0; c < kGridLines; ++c) table[r * kGridLines + c] = {GridLineUnits(c), GridLineUnits(r)};
  return table;
}

std::vector<uint16_t> TableWords(const Table& table) {
  std::vector<uint16_t> words;
  for (const UnitPoint& p : table) {
    // Clamped before the cast, since -1 would otherwise wrap to 65535.
    words.push_back(static_cast<uint16_t>(Clamp(p.x)));
    words.push_back(static_cast<uint16_t>(Clamp(p.y)));
  }
  return words;
}

std::optional<Table> TableFromWords(const std::vector<uint16_t>& words) {
  if (words.size() != static_cast<size_t>(kTableWords)) return std::nullopt;
  Table table;
  for (int i = 0; i < kGridPoints; ++i) {
    table[i] = {words[2 * i], words[2 * i + 1]};
    if (table[i].x > kUnitsMax || table[i].y > kUnitsMax) return std::nullopt;
  }
  for (int r = 0; r < kGridLines; ++r)
    for (int c = 0; c + 1 < kGridLines; ++c) {
      // One pair of loops checks both directions: r is the row here and the column in the next
      // test. Equal neighbours are refused too, so a table of zeros fails at once.
      if (table[r * kGridLines + c].x >= table[r * kGridLines + c + 1].x) return std::nullopt;
      if (table[c * kGridLines + r].y >= table[(c + 1) * kGridLines + r].y) return std::nullopt;
    }
  return table;
}

std::vector<int> MeasuredLines(Procedure procedure) {
  switch (procedure) {
    case Procedure::FourPointCalibration:
      return {0, 4};
    case Procedure::NinePointLinearization:
      return {0, 2, 4};
    case Procedure::TwentyFivePointLinearization:
      break;
  }
  return {0, 1, 2, 3, 4};
}

std::vector<int> MeasuredPoints(Procedure procedure) {
  std::vector<int> points;
  const std::vector<int> lines = MeasuredLines(procedure);
  for (int r : lines)
    for (int c : lines) points.push_back(r * kGridLines + c);
  return points;
}

Table CompleteTable(const Table& start, Procedure procedure, const std::map<int, UnitPoint>& measured) {
  const std::vector<int> lines = MeasuredLines(procedure);
  // The correction at a measured point (none where a measurement is missing).
  auto correction = [&](int r, int c) {
    const int point = r * kGridLines + c;
    auto found = measured.find(point);
    if (found == measured.end()) return std::pair<double, double>(0, 0);
    return std::pair<double, double>(found->second.x - start[point].x, found->second.y - start[point].y);
  };
  Table table;
  for (int r = 0; r < kGridLines; ++r) {
    int r0, r1;
    double t;
    SurroundingLines(lines, r, r0, r1, t);
    for (int c = 0; c < kGridLines; ++c) {
      const int point = r * kGridLines + c;
      auto found = measured.find(point);
      // A measured point skips the interpolation, so its position goes in exactly, apart from the
      // clamp.
      if (found != measured.end()) {
        table[point] = {Clamp(found->second.x), Clamp(found->second.y)};
        continue;
      }
      int c0, c1;
      double s;
      SurroundingLines(lines, c, c0, c1, s);
      // The four measured corners around the point, weighted by nearness. With -9, point 6 (row 1,
      // column 1) has s = t = 0.25, so corner 0 weighs 0.75 * 0.75 = 0.5625; if it alone is off by
      // 40 in x, the point moves 22.5, rounded to 23.
      const auto a = correction(r0, c0), b = correction(r0, c1), d = correction(r1, c0), e = correction(r1, c1);
      const double dx = (1 - t) * ((1 - s) * a.first + s * b.first) + t * ((1 - s) * d.first + s * e.first);
      const double dy = (1 - t) * ((1 - s) * a.second + s * b.second) + t * ((1 - s) * d.second + s * e.second);
      table[point] = {Clamp(start[point].x + Round(dx)), Clamp(start[point].y + Round(dy))};
    }
  }
  return table;
}

int PixelToUnits(int pixel, int extent) {
  // A single pixel has no span, and the division below would be by zero.
  if (extent < 2) return 0;
  // Doubling both sides lets half the divisor be added as a whole number. At extent 1920, pixel
  // 960 gives 7864319 / 3838 = 2049.
  const long long scaled = static_cast<long long>(std::clamp(pixel, 0, extent - 1)) * kUnitsMax * 2 + (extent - 1);
  return static_cast<int>(scaled / (2LL * (extent - 1)));
}

int UnitsToPixel(int units, int extent) {
  if (extent < 2) return 0;
  const long long scaled = static_cast<long long>(Clamp(units)) * (extent - 1) * 2 + kUnitsMax;
  return static_cast<int>(scaled / (2LL * kUnitsMax));
}

// Each axis is tested alone and the limit itself counts: at width 1920, 192 pixels off passes and
// 193 does not.
bool CloseEnough(int targetX, int targetY, int touchX, int touchY, int width, int height) {
  // Half a grid step is a tenth of the extent; compared as 10 * distance <= extent.
  return 10LL * std::abs(touchX - targetX) <= width && 10LL * std::abs(touchY - targetY) <= height;
}

}  // namespace calibrix
