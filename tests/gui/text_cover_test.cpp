// No text of the window covers another, in a fresh window and with the results written: the
// platforms' fonts differ in their advances (wine's bi-level glyphs are wider than Linux's), and
// a text that grew must not run into the next one.
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "pixels.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// What a label draws: the pixels that change when it is hidden, and the rectangle around them.
struct Ink {
  std::string name;
  std::vector<QPoint> pixels;
  QRect box;
};

class TextCoverTest : public WindowTest {
 protected:
  std::vector<Ink> InkOfEveryText() {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // no caret
    const QImage all = Drawn(window_.get());
    std::vector<Ink> inks;
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
      label->hide();
      const QImage without = Drawn(window_.get());
      label->show();
      Ink ink{NameOf(label), {}, {}};
      for (int y = 0; y < all.height(); ++y) {
        for (int x = 0; x < all.width(); ++x) {
          if (all.pixel(x, y) != without.pixel(x, y)) {
            ink.pixels.emplace_back(x, y);
            ink.box |= QRect(x, y, 1, 1);
          }
        }
      }
      inks.push_back(std::move(ink));
    }
    return inks;
  }

  // Each pair of texts of which one draws inside the rectangle of the other's ink.
  static std::vector<std::string> Covered(const std::vector<Ink>& inks) {
    std::vector<std::string> found;
    for (const Ink& one : inks) {
      for (const Ink& other : inks) {
        if (&one == &other) continue;
        const auto inside = [&](const QPoint& p) { return one.box.contains(p); };
        const auto hit = std::find_if(other.pixels.begin(), other.pixels.end(), inside);
        if (hit != other.pixels.end()) {
          found.push_back(other.name + " draws into " + one.name + " at " +
                          std::to_string(hit->x()) + "," + std::to_string(hit->y()));
        }
      }
    }
    return found;
  }
};

TEST_F(TextCoverTest, NoTextDrawsIntoAnotherInAFreshWindow) {
  const std::vector<Ink> inks = InkOfEveryText();
  // Every text of the window was seen drawing something.
  EXPECT_GE(inks.size(), 30u);
  for (const Ink& ink : inks) EXPECT_FALSE(ink.pixels.empty()) << ink.name;
  EXPECT_EQ(Covered(inks), std::vector<std::string>{});
}

TEST_F(TextCoverTest, NoTextDrawsIntoAnotherWithTheResultsWritten) {
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  ASSERT_EQ(Text("lab_AnserPawer"), "87.17");
  EXPECT_EQ(Covered(InkOfEveryText()), std::vector<std::string>{});
}

}  // namespace
}  // namespace shotcalc::gui_test
