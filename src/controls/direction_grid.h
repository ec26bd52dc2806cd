// The direction grid op_Huukou: sixteen cells, index = 4 x row + column. Column 0 holds the
// straight arrows, columns 1 to 3 the arrows 30, 45 and 60 degrees off the horizontal:
//
//   row 0   cell 0  to the left      cells 1 to 3    up and to the left
//   row 1   cell 4  straight up      cells 5 to 7    down and to the left
//   row 2   cell 8  to the right     cells 9 to 11   up and to the right
//   row 3   cell 12 straight down    cells 13 to 15  down and to the right
#pragma once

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

// Cells 0 and 8: the wind blows straight across the shot.
constexpr bool StraightAcross(std::int16_t cell) { return cell == kLeft || cell == kRight; }
// Cells 4 and 12: the wind blows straight along the shot.
constexpr bool StraightAlong(std::int16_t cell) {
  return cell == kStraightUp || cell == kStraightDown;
}

}  // namespace shotcalc::grid
