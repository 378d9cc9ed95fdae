// The controller's parameter block as the firmware holds it, and the linearization
// table in its first 50 words.
#ifndef TOUCHSIM_PARAMETERBLOCK_H
#define TOUCHSIM_PARAMETERBLOCK_H

#include <array>
#include <cstdint>

#include "protocol/Vocabulary.h"

namespace touchsim {

constexpr int kWordCount = protocol::kWordCount;
using WordBlock = std::array<uint16_t, kWordCount>;

// The linearization table, words 0..49: for each point of a 5 x 5 grid, row by row, X
// then Y, the raw position (units 0..4095 across the display) at which the panel reports
// a touch on that grid point; the grid lines lie at 10, 30, 50, 70 and 90 % of the
// display. The firmware maps a raw position onto the screen by inverting the
// piecewise-bilinear grid: it finds the cell whose four raw corners enclose the point,
// the point's place (s, t) within that cell, and gives the ideal position at (s, t);
// beyond the outer grid lines the edge cells extend. A table that does not rise along
// its rows and down its columns (the factory's zeros) maps every position to itself.
struct Position {
  int x = 0, y = 0;
};
Position MapThroughTable(const WordBlock& words, Position raw);

// The table rises along its rows and down its columns (so it can be inverted).
bool TableRises(const WordBlock& words);
// What a commit may make permanent: a table that rises, or the factory's all zeros. A
// calibration killed halfway leaves neither.
bool TableCanBePermanent(const WordBlock& words);

}  // namespace touchsim

#endif
