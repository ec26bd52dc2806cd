// The windows' unit of layout: twips, 15 to a logical pixel (Qt scales logical pixels on
// high-density screens).
#pragma once

#include <QRect>

#include "control_table.h"

namespace shotcalc {

// Twips as logical pixels, rounded to the nearest.
constexpr int Px(int twips) {
  return (twips + layout::kTwipsPerPixel / 2) / layout::kTwipsPerPixel;
}

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

}  // namespace shotcalc
