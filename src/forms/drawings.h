// The pictures of the window, drawn as vectors at run time: the arrows of the direction grid,
// the window icon and the message boxes' icons.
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

// The icons of the message boxes that carry one: the error icon of refusals and warnings and
// the information icon of the version box.
enum class MessageIconKind { Error, Information };

// The logical size message boxes show their icons at.
constexpr int kMessageIconSize = 32;

// Designed on 32 x 32, the size message boxes show them at: a red disc with a white cross, or
// a blue one with a white "i", with a grey shadow, on a transparent background. Scaled to box.
void PaintMessageIcon(QPainter& painter, const QRectF& box, MessageIconKind kind);

// The icon at every size and device pixel ratio it is asked for, drawn at that many device
// pixels: never a small picture scaled up.
QIcon MessageIcon(MessageIconKind kind);

}  // namespace shotcalc
