#include "drawings.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "arrow_shape.h"
#include "pixel_grid.h"

namespace shotcalc {
namespace {

// How far a mitred corner of the outline reaches past the corner itself, in pen widths: the
// sharpest corners, where the head meets its slanted sides, are about 48 degrees.
constexpr double kMitreReach = 1.25;

const QColor kArrowFill(arrow::kFill.r, arrow::kFill.g, arrow::kFill.b);

}  // namespace

QPainterPath ArrowPath(double degrees, const QRectF& box) {
  // Counter-clockwise on the screen, whose y axis points down.
  QTransform turn;
  turn.rotate(-degrees);
  QPolygonF polygon;
  for (const arrow::Point& corner : arrow::kCorners)
    polygon << turn.map(QPointF(corner.x, corner.y));
  polygon << polygon.front();

  const QRectF bounds = polygon.boundingRect();
  const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
  QTransform fit;
  fit.translate(box.center().x(), box.center().y());
  fit.scale(scale, scale);
  fit.translate(-bounds.center().x(), -bounds.center().y());

  QPainterPath path;
  path.addPolygon(fit.map(polygon));
  path.closeSubpath();
  return path;
}

void PaintArrow(QPainter& painter, const QRectF& box, double degrees) {
  // The outline is as many whole device pixels wide as a logical pixel spans, and every corner
  // sits where such a line covers whole pixels: the straight edges are crisp lines at every
  // scale. Room is kept for the mitred corners, the snapping and the anti-aliasing.
  const PixelGrid grid(painter);
  const int pen = grid.LineWidth();
  const double margin = (kMitreReach * pen + 0.5) / grid.Scale();
  const QRectF inside = grid.ToLogical(grid.Inside(box));
  QPolygonF corners =
      ArrowPath(degrees, inside.adjusted(margin, margin, -margin, -margin)).toFillPolygon();
  // Each corner moves less than a pixel, towards the middle of the picture.
  const double centre = pen % 2 == 1 ? 0.5 : 0.0;
  const QPointF middle = grid.ToDevice(inside.center());
  const auto snap = [centre](double v, double towards) {
    return (v < towards ? std::ceil(v - centre) : std::floor(v - centre)) + centre;
  };
  for (QPointF& corner : corners) {
    const QPointF device = grid.ToDevice(corner);
    corner = grid.ToLogical(QPointF(snap(device.x(), middle.x()), snap(device.y(), middle.y())));
  }

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen outline(Qt::black);
  outline.setWidthF(pen / grid.Scale());
  outline.setJoinStyle(Qt::MiterJoin);
  painter.setPen(outline);
  painter.setBrush(kArrowFill);
  painter.drawPolygon(corners);
  painter.restore();
}

void PaintWindowIcon(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  painter.scale(box.width() / 32.0, box.height() / 32.0);

  // The green, seen at a slant.
  painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 1.0));
  painter.setBrush(QColor(0x00, 0xC0, 0x00));
  painter.drawEllipse(QRectF(1.5, 19.0, 29.0, 11.0));
  // The hole.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QRectF(12.5, 23.0, 7.0, 3.0));
  // The pole, standing in the hole.
  painter.setBrush(QColor(0x80, 0x40, 0x00));
  painter.drawRect(QRectF(15.0, 2.0, 2.0, 23.0));
  // The flag.
  painter.setPen(QPen(QColor(0x80, 0x80, 0x00), 0.8));
  painter.setBrush(QColor(0xFF, 0xFF, 0x00));
  const std::array<QPointF, 3> flag = {{{17.0, 2.5}, {29.5, 7.0}, {17.0, 11.5}}};
  painter.drawPolygon(flag.data(), static_cast<int>(flag.size()));
  painter.restore();
}

void PaintMessageIcon(QPainter& painter, const QRectF& box, MessageIconKind kind) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  painter.scale(box.width() / 32.0, box.height() / 32.0);

  // A disc with its shadow below and to the right, as message boxes have long shown them.
  const QRectF disc(1.0, 1.0, 28.5, 28.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x80, 0x80, 0x80, 0xA0));
  painter.drawEllipse(disc.translated(1.5, 1.5));
  const bool error = kind == MessageIconKind::Error;
  painter.setBrush(error ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x55, 0xD4));
  painter.drawEllipse(disc);

  const QPointF centre = disc.center();
  if (error) {
    // A white cross of two flat-ended bars.
    QPen bar(Qt::white, 5.0, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(bar);
    constexpr double reach = 6.5;
    painter.drawLine(centre + QPointF(-reach, -reach), centre + QPointF(reach, reach));
    painter.drawLine(centre + QPointF(reach, -reach), centre + QPointF(-reach, reach));
  } else {
    // A white "i": the dot, then the stem.
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(centre.x() - 2.5, 5.5, 5.0, 5.0));
    painter.drawRect(QRectF(centre.x() - 2.25, 12.0, 4.5, 12.5));
  }
  painter.restore();
}

namespace {

// Draws an icon afresh at whatever size is asked, so it stays sharp on every screen: asked
// for a logical size at a device pixel ratio, Qt asks the engine for the size in device pixels.
class PaintedIconEngine final : public QIconEngine {
 public:
  PaintedIconEngine(std::function<void(QPainter&, const QRectF&)> draw, QList<QSize> sizes)
      : draw_(std::move(draw)), sizes_(std::move(sizes)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    draw_(*painter, QRectF(rect));
  }
  // Qt's default pixmap() paints onto an uncleared pixmap; the icons' background is clear.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    }
    return QPixmap::fromImage(std::move(image));
  }
  QIconEngine* clone() const override { return new PaintedIconEngine(draw_, sizes_); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }

 private:
  std::function<void(QPainter&, const QRectF&)> draw_;
  QList<QSize> sizes_;
};

}  // namespace

QIcon WindowIcon() {
  return QIcon(
      new PaintedIconEngine(PaintWindowIcon, {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
}

QIcon MessageIcon(MessageIconKind kind) {
  return QIcon(new PaintedIconEngine(
      [kind](QPainter& painter, const QRectF& box) { PaintMessageIcon(painter, box, kind); },
      {{kMessageIconSize, kMessageIconSize}}));
}

}  // namespace shotcalc
