// Drawing on the screen's own pixels. At a fractional scale (1.25, 1.5, ...) a widget's corner
// can fall between device pixels, and a one-pixel line drawn at a logical coordinate then
// vanishes or doubles; lines drawn through this grid stay whole and equally thick.
#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace shotcalc {

class PixelGrid {
 public:
  explicit PixelGrid(const QPainter& painter);

  // How many device pixels a logical pixel spans.
  double Scale() const { return scale_; }
  // The thickness in device pixels of a line one logical pixel wide: a whole number, at least 1.
  int LineWidth() const;
  // The device pixels that lie wholly inside a logical rectangle.
  QRect Inside(const QRectF& logical) const;
  // A rectangle of device pixels, or a point of the device, in the painter's coordinates.
  QRectF ToLogical(const QRect& device) const;
  QPointF ToLogical(const QPointF& device) const;
  QPointF ToDevice(const QPointF& logical) const;

  // Fills whole device pixels, without anti-aliasing.
  void Fill(QPainter& painter, const QRect& device, const QColor& colour) const;
  // The outline of a device rectangle, `width` device pixels thick on every side.
  void Outline(QPainter& painter, const QRect& device, int width, const QColor& colour) const;
  // A bevel's ring: the top and left edges in one colour, then the bottom and right edges,
  // which own the corners they share with them, in another.
  void Bevel(QPainter& painter, const QRect& device, int width, const QColor& topLeft,
             const QColor& bottomRight) const;

 private:
  QTransform toDevice_;
  QTransform toLogical_;
  double scale_;
};

}  // namespace shotcalc
