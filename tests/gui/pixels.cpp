/*
 * Measures how legibly widgets are drawn, from the pixels of a grabbed window. Drawn takes the
 * whole window, DeviceArea places a widget's rectangle in that picture, and TextContrast compares
 * the pixels there with their commonest colour. Picture and area must come from the same window.
 */
#include "pixels.h"

#include <QWidget>
#include <cmath>
#include <map>

namespace shotcalc::gui_test {

namespace {
double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(QColor c) {
  return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}
}  // namespace

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MostCommonColour(const QImage& picture, const QRect& area) {
  std::map<QRgb, int> counts;
  const QRect inside = area & picture.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x)
      ++counts[picture.pixel(x, y) | 0xFF000000];
  }
  QRgb most = 0;
  // Starting below zero lets the first colour win; on a tie the lowest RGB value stays, and an
  // empty area gives black.
  int best = -1;
  for (const auto& [rgb, count] : counts) {
    if (count > best) {
      best = count;
      most = rgb;
    }
  }
  return QColor::fromRgb(most);
}

double TextContrast(const QImage& picture, const QRect& area) {
  const QColor background = MostCommonColour(picture, area);
  const QRect inside = area & picture.rect();
  // Equal colours have the ratio 1, which is also the result for an area outside the picture.
  double farthest = 1.0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      farthest = std::max(farthest, Contrast(background, QColor::fromRgb(picture.pixel(x, y))));
    }
  }
  return farthest;
}

QImage Drawn(QWidget* widget) {
  return widget->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect DeviceArea(const QWidget* widget, const QRect& logical) {
  const qreal ratio = widget->window()->devicePixelRatioF();
  const QRectF inWindow(widget->mapTo(widget->window(), logical.topLeft()), logical.size());
  // Only the device pixels that lie wholly inside the logical rectangle.
  const int left = static_cast<int>(std::ceil(inWindow.left() * ratio));
  const int top = static_cast<int>(std::ceil(inWindow.top() * ratio));
  const int right = static_cast<int>(std::floor((inWindow.left() + inWindow.width()) * ratio));
  const int bottom = static_cast<int>(std::floor((inWindow.top() + inWindow.height()) * ratio));
  // QRect's corners are inclusive, hence the - 1: at ratio 1.25, left 3 and width 10 span 3.75 to
  // 16.25, giving pixels 4 to 15.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace shotcalc::gui_test
