// Whole-window repaints: where the platform needs them, a change of a small part of a window
// repaints all of it, in the same pass; elsewhere a window repaints only what changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "whole_repaint.h"

namespace shotcalc::gui_test {
namespace {

// A window that records the regions it was asked to paint.
class PaintRecorder final : public QWidget {
 public:
  QRegion painted;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    painted += event->region();
    ++paints;
  }
};

// A change of a few pixels, once the window has painted itself after showing.
QRegion RepaintedAfterASmallChange(PaintRecorder& window) {
  window.resize(200, 150);
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.paints > 0; }, 5000));
  QApplication::processEvents();
  window.painted = QRegion();
  window.paints = 0;
  window.update(QRect(17, 23, 5, 3));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.paints > 0; }, 5000));
  return window.painted;
}

TEST(WholeRepaint, ASmallChangeRepaintsTheWholeWindowInOnePass) {
  WholeWindowRepaints filter;
  PaintRecorder window;
  window.installEventFilter(&filter);
  const QRegion repainted = RepaintedAfterASmallChange(window);
  EXPECT_EQ(repainted, QRegion(0, 0, 200, 150));
  // One pass, and no repaint after it: the filter asks for nothing more.
  EXPECT_EQ(window.paints, 1);
  QTest::qWait(100);
  EXPECT_EQ(window.paints, 1);
}

TEST(WholeRepaint, WithoutItOnlyTheChangeRepaints) {
  PaintRecorder window;
  EXPECT_EQ(RepaintedAfterASmallChange(window), QRegion(17, 23, 5, 3));
}

TEST(WholeRepaint, OnlyWaylandNeedsIt) {
  EXPECT_TRUE(WholeWindowRepaints::Needed(QStringLiteral("wayland")));
  EXPECT_TRUE(WholeWindowRepaints::Needed(QStringLiteral("wayland-egl")));
  for (const char* other : {"xcb", "offscreen", "windows", "minimal"}) {
    EXPECT_FALSE(WholeWindowRepaints::Needed(QString::fromLatin1(other))) << other;
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
