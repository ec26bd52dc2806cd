#include "whole_repaint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace shotcalc {

bool WholeWindowRepaints::Needed(const QString& platformName) {
  return platformName.startsWith(QStringLiteral("wayland"));
}

bool WholeWindowRepaints::eventFilter(QObject* watched, QEvent* event) {
  // The update request comes once to a window when Qt is about to repaint what changed in it;
  // the whole window marked as changed now is repainted in the same pass.
  if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow()) widget->update();
  }
  return false;
}

void RepaintWindowsWholeWhereNeeded() {
  if (!WholeWindowRepaints::Needed(QGuiApplication::platformName())) return;
  qApp->installEventFilter(new WholeWindowRepaints(qApp));
}

}  // namespace shotcalc
