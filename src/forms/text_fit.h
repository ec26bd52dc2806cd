// Fitting a result into its place: a value too wide for its label is drawn smaller, never over
// the texts beside it.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class QWidget;

namespace shotcalc {

// The font and lines a text is drawn in to fit a width and a height.
struct FittedText {
  QFont font;
  QStringList lines;
};

// The smallest size a fitted result is drawn in: digits of about six pixels at scale 1.
inline constexpr double kSmallestFitPoints = 6.5;

// `text` in `base` if it fits `width`; else in the largest smaller size that fits, down to
// kSmallestFitPoints; else, when it has an exponent, as two lines (the digits, then the
// exponent) in the largest size whose lines fit `width` and `height` together. Past all that,
// on one line in the largest size that fits down to a point below kSmallestFitPoints, else in
// that size.
FittedText FitText(const QString& text, const QFont& base, int width, int height);

// The free part of the row of `place` (a rectangle in the parent of `widget`) that a text
// anchored at its right edge (or its left edge) may take: from that edge out to the nearest
// other visible text of the same parent in the row, or to near the parent's border.
QRect FreeRoom(const QWidget* widget, const QRect& place, bool anchoredRight);

}  // namespace shotcalc
