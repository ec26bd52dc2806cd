// Whole-window repaints on Wayland, where a partial repaint at a fractional scale leaves seams.
//
// Qt's Wayland backing store takes the region to repaint in the compositor's coordinates,
// rounded there, and leaves it empty (black, or clear) for the widgets to paint; the widgets
// paint the same region rounded in device pixels. When Qt scales by a factor of its own on
// top of the compositor's (QT_SCALE_FACTOR 1.25 on an output of scale 2: a device ratio of
// 2.5), the two roundings differ by a pixel at some edges, and that pixel stays empty: a dark
// line beside every label, caret or option that repainted. A repaint of the whole window has
// edges that both roundings agree on. The windows are small, so repainting them whole is cheap.
#pragma once

#include <QObject>

class QEvent;

namespace shotcalc {

class WholeWindowRepaints final : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Whether windows on the platform of that name (QGuiApplication::platformName()) repaint
  // whole: on Wayland.
  static bool Needed(const QString& platformName);

 protected:
  // Each repaint of a window, whatever part of it changed, repaints all of it.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Has every window of the application repaint whole where the platform needs it.
void RepaintWindowsWholeWhereNeeded();

}  // namespace shotcalc
