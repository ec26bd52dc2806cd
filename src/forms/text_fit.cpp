/*
 * Measures the room a text may take in its row and picks the font size and line split that fit it.
 * FreeRoom yields a rectangle whose width and height can be given to FitText, which tries sizes
 * from the base font downwards and returns the first that fits. Both only measure and change no
 * widget, so an answer holds only while the text, the font and the neighbours stay as they are.
 */
#include "text_fit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace shotcalc {

namespace {

// How far a fitted text stays from a neighbouring text and from its frame's edges.
constexpr int kGap = 3;
constexpr int kBorderRoom = 4;
constexpr double kStep = 0.25;

double WidestLine(const QStringList& lines, const QFont& font) {
  const QFontMetricsF metrics(font);
  double widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

QFont AtSize(const QFont& base, double points) {
  QFont font = base;
  font.setPointSizeF(points);
  return font;
}

}  // namespace

FittedText FitText(const QString& text, const QFont& base, int width, int height) {
  const QStringList one{text};
  // A base of 9 points tries 9, 8.75 and so on to 6.5; a smaller base skips this loop.
  for (double points = base.pointSizeF(); points >= kSmallestFitPoints; points -= kStep) {
    const QFont font = AtSize(base, points);
    if (WidestLine(one, font) <= width) return {font, one};
  }
  const qsizetype exponent = text.indexOf(u'E');
  // An "E" at the very start would leave the first line empty. "1.5E-07" splits into "1.5" and
  // "E-07".
  if (exponent > 0) {
    const QStringList two{text.left(exponent), text.mid(exponent)};
    for (double points = base.pointSizeF(); points >= kSmallestFitPoints - 1; points -= kStep) {
      const QFont font = AtSize(base, points);
      const QFontMetricsF metrics(font);
      if (WidestLine(two, font) <= width && metrics.height() + metrics.lineSpacing() <= height) {
        return {font, two};
      }
    }
  }
  // Fonts whose glyphs stand on whole pixels at small sizes (bitmap strikes, as on Windows)
  // may need a little less still.
  for (double points = kSmallestFitPoints - kStep; points >= kSmallestFitPoints - 1;
       points -= kStep) {
    const QFont font = AtSize(base, points);
    if (WidestLine(one, font) <= width) return {font, one};
  }
  return {AtSize(base, kSmallestFitPoints - 1), one};
}

// The widget must have a parent, which is used unchecked.
QRect FreeRoom(const QWidget* widget, const QRect& place, bool anchoredRight) {
  const QWidget* parent = widget->parentWidget();
  int left = anchoredRight ? kBorderRoom : place.left();
  int right = anchoredRight ? place.right() : parent->width() - 1 - kBorderRoom;
  for (const QObject* child : parent->children()) {
    const auto* other = qobject_cast<const QWidget*>(child);
    if (other == nullptr || other == widget || other->isHidden()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(other); label && label->text().isEmpty()) {
      continue;
    }
    const QRect g = other->geometry();
    if (g.bottom() < place.top() || g.top() > place.bottom()) continue;  // another row
    // Centres decide the side, so a neighbour can also pull in the anchored edge. One ending at x
    // = 40 on the left moves left to 44.
    if (g.center().x() < place.center().x()) {
      left = std::max(left, g.right() + 1 + kGap);
    } else {
      right = std::min(right, g.left() - 1 - kGap);
    }
  }
  // Where neighbours leave no room, the rectangle is still one pixel wide.
  return QRect(QPoint(left, place.top()), QPoint(std::max(left, right), place.bottom()));
}

}  // namespace shotcalc
