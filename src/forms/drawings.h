// The pictures of the window, drawn as vectors at run time: the arrows of the direction grid
// and the window icon.
#pragma once

#include <QIcon>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace shotcalc {

// The block arrow of a direction cell: a shaft and a triangular head, seven corners. It
// points at `degrees`, counted counter-clockwise from pointing right (90 points up), and
// fills `box` as far as it can without being stretched, centred in it.
QPainterPath ArrowPath(double degrees, const QRectF& box);

// The arrow filled #00FFFF with a thin black outline.
void PaintArrow(QPainter& painter, const QRectF& box, double degrees);

// The window icon, designed on 32 x 32: a yellow flag on a brown pole standing in the black
// hole of a green, on a transparent background. Scaled to `box`.
void PaintWindowIcon(QPainter& painter, const QRectF& box);

// The window icon at every size the platform asks for.
QIcon WindowIcon();

}  // namespace shotcalc
