// The arrow of a direction cell, whatever draws it: its outline in its own units, pointing
// right with the tail at x = 0 and the tip at x = 1, and its colours. No toolkit here.
#pragma once

#include <array>

#include "controls.h"

namespace shotcalc::arrow {

inline constexpr double kShaftHalfWidth = 0.17;
inline constexpr double kHeadHalfWidth = 0.42;
inline constexpr double kHeadLength = 0.46;

struct Point {
  double x, y;
};
inline constexpr double kNeck = 1.0 - kHeadLength;
// The corners in order, y pointing down as on the screen.
inline constexpr std::array<Point, 7> kCorners = {{{0, -kShaftHalfWidth},
                                                   {kNeck, -kShaftHalfWidth},
                                                   {kNeck, -kHeadHalfWidth},
                                                   {1, 0},
                                                   {kNeck, kHeadHalfWidth},
                                                   {kNeck, kShaftHalfWidth},
                                                   {0, kShaftHalfWidth}}};

inline constexpr Rgb kFill{0x00, 0xFF, 0xFF};
inline constexpr Rgb kOutline{0x00, 0x00, 0x00};

}  // namespace shotcalc::arrow
