// The direction grid op_Huukou: sixteen cells, index = 4 x row + column. Column 0 holds the
// straight arrows, the other columns arrows turned off the horizontal by kColumnDegrees:
//
//   row 0   cell 0  to the left      cells 1 to 3    up and to the left
//   row 1   cell 4  straight up      cells 5 to 7    down and to the left
//   row 2   cell 8  to the right     cells 9 to 11   up and to the right
//   row 3   cell 12 straight down    cells 13 to 15  down and to the right
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace shotcalc::grid {

inline constexpr std::int16_t kCellCount = 16;
inline constexpr int kColumnCount = 4;

inline constexpr std::int16_t kLeft = 0;
inline constexpr std::int16_t kStraightUp = 4;
inline constexpr std::int16_t kRight = 8;
inline constexpr std::int16_t kStraightDown = 12;

constexpr int Row(std::int16_t cell) { return cell / kColumnCount; }
constexpr int Column(std::int16_t cell) { return cell % kColumnCount; }
constexpr std::int16_t CellAt(int row, int column) {
  return static_cast<std::int16_t>(row * kColumnCount + column);
}

// The columns, left to right, and how far the arrows of each are turned off the horizontal, in
// degrees. The straight column's arrows across the shot are at 0, its up and down arrows at 90.
inline constexpr int kStraightColumn = 0;
inline constexpr int kThirtyDegreeColumn = 1;
inline constexpr int kFortyFiveDegreeColumn = 2;
inline constexpr int kSixtyDegreeColumn = 3;
inline constexpr std::array<int, kColumnCount> kColumnDegrees = {0, 30, 45, 60};
constexpr int ColumnDegrees(std::int16_t cell) {
  return kColumnDegrees[static_cast<std::size_t>(Column(cell))];
}

// Cells 0 and 8: the wind blows straight across the shot.
constexpr bool StraightAcross(std::int16_t cell) { return cell == kLeft || cell == kRight; }
// Cells 4 and 12: the wind blows straight along the shot.
constexpr bool StraightAlong(std::int16_t cell) {
  return cell == kStraightUp || cell == kStraightDown;
}

}  // namespace shotcalc::grid
