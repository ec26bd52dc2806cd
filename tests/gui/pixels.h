// Reading what the real widgets drew: colours, contrast and lines in a grabbed picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace shotcalc::gui_test {

// The WCAG contrast ratio of two colours, 1 to 21.
double Contrast(QColor a, QColor b);

// The colour that covers most of `area` of the picture.
QColor MostCommonColour(const QImage& picture, const QRect& area);

// How far the text of `area` stands out: the contrast of the pixel farthest from the area's
// background. Anti-aliased glyphs reach their full colour in their strokes.
double TextContrast(const QImage& picture, const QRect& area);

// `widget` drawn as its window shows it, in device pixels, and a rectangle of the widget in
// logical pixels as the matching device-pixel area of that picture.
QImage Drawn(QWidget* widget);
QRect DeviceArea(const QWidget* widget, const QRect& logical);

}  // namespace shotcalc::gui_test
