#include "drawings.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <array>
#include <cmath>

namespace shotcalc {
namespace {

// The arrow in its own units, pointing right: the tail at x = 0, the tip at x = 1.
constexpr double kShaftHalfWidth = 0.17;
constexpr double kHeadHalfWidth = 0.42;
constexpr double kHeadLength = 0.46;
// Room for the outline: half the pen and a little for anti-aliasing, in logical pixels.
constexpr double kOutlineMargin = 0.75;

const QColor kArrowFill(0x00, 0xFF, 0xFF);

}  // namespace

QPainterPath ArrowPath(double degrees, const QRectF& box) {
  constexpr double neck = 1.0 - kHeadLength;
  const std::array<QPointF, 7> corners = {{{0, -kShaftHalfWidth},
                                           {neck, -kShaftHalfWidth},
                                           {neck, -kHeadHalfWidth},
                                           {1, 0},
                                           {neck, kHeadHalfWidth},
                                           {neck, kShaftHalfWidth},
                                           {0, kShaftHalfWidth}}};
  // Counter-clockwise on the screen, whose y axis points down.
  QTransform turn;
  turn.rotate(-degrees);
  QPolygonF polygon;
  for (const QPointF& corner : corners) polygon << turn.map(corner);
  polygon << polygon.front();

  const QRectF bounds = polygon.boundingRect();
  const QRectF room =
      box.adjusted(kOutlineMargin, kOutlineMargin, -kOutlineMargin, -kOutlineMargin);
  const double scale = std::min(room.width() / bounds.width(), room.height() / bounds.height());
  QTransform fit;
  fit.translate(room.center().x(), room.center().y());
  fit.scale(scale, scale);
  fit.translate(-bounds.center().x(), -bounds.center().y());

  QPainterPath path;
  path.addPolygon(fit.map(polygon));
  path.closeSubpath();
  return path;
}

void PaintArrow(QPainter& painter, const QRectF& box, double degrees) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen outline(Qt::black);
  outline.setWidthF(1.0);
  outline.setJoinStyle(Qt::MiterJoin);
  painter.setPen(outline);
  painter.setBrush(kArrowFill);
  painter.drawPath(ArrowPath(degrees, box));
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

namespace {

// Draws the icon afresh at whatever size is asked, so it stays sharp on every screen.
class WindowIconEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    PaintWindowIcon(*painter, QRectF(rect));
  }
  // Qt's default pixmap() paints onto an uncleared pixmap; the icon's background is clear.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    }
    return QPixmap::fromImage(std::move(image));
  }
  QIconEngine* clone() const override { return new WindowIconEngine; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
  }
};

}  // namespace

QIcon WindowIcon() { return QIcon(new WindowIconEngine); }

}  // namespace shotcalc
