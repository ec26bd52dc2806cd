/*
 * Maps between a painter's logical coordinates and device pixels, and paints solid strips on whole
 * pixels. The transform is copied at construction, so a grid fits only drawing done under that
 * same transform. Outline and Bevel cut a device rectangle into strips for Fill, which maps each
 * back to logical coordinates for the painter to transform again.
 */
#include "pixel_grid.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace shotcalc {

// The length of the transformed horizontal unit vector, so a rotation leaves the scale unchanged.
PixelGrid::PixelGrid(const QPainter& painter)
    : toDevice_(painter.deviceTransform()),
      toLogical_(toDevice_.inverted()),
      scale_(std::hypot(toDevice_.m11(), toDevice_.m12())) {}

// Halves round up: 1.25 gives 1, 1.5 gives 2; 0.4 rounds to 0 and is raised to 1.
int PixelGrid::LineWidth() const { return std::max(1, static_cast<int>(std::lround(scale_))); }

QRect PixelGrid::Inside(const QRectF& logical) const {
  const QRectF device = toDevice_.mapRect(logical);
  // A hair's tolerance, so that an edge that lands on a pixel boundary counts as on it.
  constexpr double kTolerance = 1e-6;
  const int left = static_cast<int>(std::ceil(device.left() - kTolerance));
  const int top = static_cast<int>(std::ceil(device.top() - kTolerance));
  const int right = static_cast<int>(std::floor(device.right() + kTolerance));
  const int bottom = static_cast<int>(std::floor(device.bottom() + kTolerance));
  // QRect's corners are inclusive, hence the -1: device edges 1.25 and 13.75 become 2 and 13,
  // covering pixels 2 to 12.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRectF PixelGrid::ToLogical(const QRect& device) const {
  return toLogical_.mapRect(QRectF(device.left(), device.top(), device.width(), device.height()));
}

QPointF PixelGrid::ToLogical(const QPointF& device) const { return toLogical_.map(device); }

QPointF PixelGrid::ToDevice(const QPointF& logical) const { return toDevice_.map(logical); }

void PixelGrid::Fill(QPainter& painter, const QRect& device, const QColor& colour) const {
  if (device.isEmpty()) return;
  painter.save();
  // Set between save and restore, so the caller's render hint survives.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(ToLogical(device), colour);
  painter.restore();
}

void PixelGrid::Outline(QPainter& painter, const QRect& device, int width,
                        const QColor& colour) const {
  // Capped so that a thick line never spills outside a small rectangle; an empty one yields empty
  // strips, which Fill skips.
  const int w = std::min({width, device.width(), device.height()});
  Fill(painter, QRect(device.left(), device.top(), device.width(), w), colour);
  Fill(painter, QRect(device.left(), device.bottom() - w + 1, device.width(), w), colour);
  Fill(painter, QRect(device.left(), device.top(), w, device.height()), colour);
  Fill(painter, QRect(device.right() - w + 1, device.top(), w, device.height()), colour);
}

void PixelGrid::Bevel(QPainter& painter, const QRect& device, int width, const QColor& topLeft,
                      const QColor& bottomRight) const {
  const int w = std::min({width, device.width(), device.height()});
  // Stopping w short leaves the shared corners free: in a 10-pixel square with w 2, this covers
  // columns 0 to 7 and the right edge 8 to 9.
  Fill(painter, QRect(device.left(), device.top(), device.width() - w, w), topLeft);
  Fill(painter, QRect(device.left(), device.top(), w, device.height() - w), topLeft);
  Fill(painter, QRect(device.left(), device.bottom() - w + 1, device.width(), w), bottomRight);
  Fill(painter, QRect(device.right() - w + 1, device.top(), w, device.height()), bottomRight);
}

}  // namespace shotcalc
