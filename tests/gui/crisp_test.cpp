// The window drawn on the screen's own pixels, at whatever scale the test runs (QT_SCALE_FACTOR;
// CTest runs these at 1, 1.25, 1.5, 1.75 and 2): every frame shows its whole etched border,
// equally thick on every side; the straight arrows have crisp outlines; no arrow is clipped.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <cmath>
#include <functional>

#include "frm_option.h"
#include "pixels.h"
#include "widgets.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// The thickness of a line one logical pixel wide at the window's scale, in device pixels.
int LineWidth(const QWidget* widget) {
  return std::max(1, static_cast<int>(std::lround(widget->window()->devicePixelRatioF())));
}

// How many pixels from `from`, stepping by `step`, have the colour `colour`.
int RunOf(const QImage& picture, QPoint from, QPoint step, QColor colour) {
  int run = 0;
  for (QPoint p = from; picture.rect().contains(p) && picture.pixelColor(p) == colour; p += step) {
    ++run;
  }
  return run;
}

// The etched border of a frame, seen at three places along each side: from the outside in, a
// shadow line then a light line on the left and at the top, a light line then a shadow line on
// the right and at the bottom, each `line` device pixels thick.
void ExpectWholeEtchedBorder(const QImage& picture, const FrameBox* frame, const char* name) {
  SCOPED_TRACE(name);
  const QRect area = DeviceArea(frame, frame->rect());
  const int line = LineWidth(frame);
  const QColor shadow = frame->palette().color(QPalette::Mid);
  const QColor light = frame->palette().color(QPalette::Light);
  const qreal ratio = frame->window()->devicePixelRatioF();
  // Along the top, only right of the caption.
  const int captionEnd =
      area.left() +
      static_cast<int>(
          (QFontMetrics(frame->CaptionFont()).horizontalAdvance(frame->Caption()) + 12) * ratio);
  for (const double at : {0.3, 0.5, 0.7}) {
    const int y = area.top() + static_cast<int>(area.height() * (0.3 + 0.6 * at));
    const int x = captionEnd + static_cast<int>((area.right() - captionEnd) * at);
    const int across = area.left() + static_cast<int>(area.width() * at);
    const auto side = [&](const char* which, QPoint edge, QPoint inward, QColor outer,
                          QColor inner) {
      SCOPED_TRACE(which);
      const int first = RunOf(picture, edge, inward, outer);
      EXPECT_EQ(first, line) << "outer line at " << edge.x() << "," << edge.y();
      EXPECT_EQ(RunOf(picture, edge + inward * first, inward, inner), line)
          << "inner line at " << edge.x() << "," << edge.y();
    };
    side("left", {area.left(), y}, {1, 0}, shadow, light);
    side("right", {area.right(), y}, {-1, 0}, light, shadow);
    side("bottom", {across, area.bottom()}, {0, -1}, light, shadow);
    // The top line runs through the middle of the caption's height: find it from the top.
    QPoint top(x, area.top());
    while (top.y() < area.bottom() && picture.pixelColor(top) != shadow) top.ry() += 1;
    side("top", top, {0, 1}, shadow, light);
  }
}

class Crisp : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  }
};

TEST_F(Crisp, EveryFrameShowsItsWholeEtchedBorderEquallyThick) {
  const QImage picture = Drawn(window_.get());
  int frames = 0;
  for (const char* name : {"fr_DataInput", "Frame4", "Frame3", "Frame1", "Frame2", "Frame5"}) {
    ExpectWholeEtchedBorder(picture, qobject_cast<FrameBox*>(W(name)), name);
    ++frames;
  }
  EXPECT_EQ(frames, static_cast<int>(window_->findChildren<FrameBox*>().size()));

  ExpectOwnModalWindow();
  frm_option options(*window_, project_, App(), window_.get());
  options.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  ExpectWholeEtchedBorder(Drawn(&options), options.findChild<FrameBox*>(), "frm_option Frame1");
}

// Classes of the pixels an arrow is drawn in.
enum class Ink { Background, Outline, Fill, Between };
Ink InkOf(QColor c, QColor background) {
  if (c == background) return Ink::Background;
  if (c == QColor(Qt::black)) return Ink::Outline;
  if (c == QColor(0x00, 0xFF, 0xFF)) return Ink::Fill;
  return Ink::Between;
}

struct StraightArrow {
  int cell;
  double across;  // where the scan crosses the shaft, as a fraction of the picture
  bool vertical;  // the scan runs down a column (a horizontal arrow) or along a row
};

TEST_F(Crisp, StraightArrowsHaveCrispOutlines) {
  const QImage picture = Drawn(window_.get());
  // Through the shaft, halfway between the tail and the head.
  for (const StraightArrow a : {StraightArrow{0, 0.75, true}, StraightArrow{8, 0.25, true},
                                StraightArrow{4, 0.75, false}, StraightArrow{12, 0.25, false}}) {
    SCOPED_TRACE(a.cell);
    QWidget* arrow = W("pict_Huukou(" + std::to_string(a.cell) + ")");
    const QRect area = DeviceArea(arrow, arrow->rect());
    const QColor background = arrow->palette().color(QPalette::Window);
    std::vector<Ink> scan;
    if (a.vertical) {
      const int x = area.left() + static_cast<int>(area.width() * a.across);
      for (int y = area.top(); y <= area.bottom(); ++y) {
        scan.push_back(InkOf(picture.pixelColor(x, y), background));
      }
    } else {
      const int y = area.top() + static_cast<int>(area.height() * a.across);
      for (int x = area.left(); x <= area.right(); ++x) {
        scan.push_back(InkOf(picture.pixelColor(x, y), background));
      }
    }
    // Background, a black line, the fill, a black line, background: nothing in between.
    std::vector<std::pair<Ink, int>> runs;
    for (const Ink ink : scan) {
      if (runs.empty() || runs.back().first != ink) runs.emplace_back(ink, 0);
      ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].first, Ink::Background);
    EXPECT_EQ(runs[1], std::make_pair(Ink::Outline, LineWidth(arrow)));
    EXPECT_EQ(runs[2].first, Ink::Fill);
    EXPECT_EQ(runs[3], std::make_pair(Ink::Outline, LineWidth(arrow)));
    EXPECT_EQ(runs[4].first, Ink::Background);
  }
}

TEST_F(Crisp, NoArrowIsClipped) {
  const QImage picture = Drawn(window_.get());
  for (int cell = 0; cell < 16; ++cell) {
    SCOPED_TRACE(cell);
    QWidget* arrow = W("pict_Huukou(" + std::to_string(cell) + ")");
    const QRect area = DeviceArea(arrow, arrow->rect());
    const QColor background = arrow->palette().color(QPalette::Window);
    // The ring of device pixels at the picture's edges holds nothing but the faintest
    // anti-aliasing: the arrow is drawn inside it and nothing of it is cut off.
    const auto inks = [&](QPoint p) {
      const QColor c = picture.pixelColor(p);
      constexpr int kFringe = 0x10;
      return std::abs(c.red() - background.red()) > kFringe ||
             std::abs(c.green() - background.green()) > kFringe ||
             std::abs(c.blue() - background.blue()) > kFringe;
    };
    int inked = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
      inked += inks({x, area.top()}) + inks({x, area.bottom()});
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
      inked += inks({area.left(), y}) + inks({area.right(), y});
    }
    EXPECT_EQ(inked, 0);
    int filled = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        filled += InkOf(picture.pixelColor(x, y), background) == Ink::Fill;
      }
    }
    EXPECT_GT(filled, area.width() * area.height() / 16) << "no arrow drawn";
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
