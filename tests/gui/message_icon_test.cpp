// The message boxes' icons are drawn on the screen's own pixels at every device pixel ratio:
// as many device pixels as the icon's logical size covers, with edges as sharp as a vector
// drawing gives, never a 32-pixel picture scaled up.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QStyleFactory>
#include <cmath>
#include <memory>
#include <string>

#include "drawings.h"
#include "window_style.h"

namespace shotcalc::gui_test {
namespace {

// The program's style over Fusion, the platform's style on a desktop without a theme.
std::unique_ptr<WindowStyle> Style() {
  return std::make_unique<WindowStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

struct IconCase {
  const char* name;
  QMessageBox::Icon box;
  QStyle::StandardPixmap style;
  QColor disc;
  double ratio;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name << " at the ratio " << c.ratio; }

// How many pixels of the row through the icon's middle, from its left edge, lie between clear
// and opaque: a drawn edge has one or two, a small picture scaled up as many as the scale.
int SoftPixelsAtTheLeftEdge(const QImage& icon) {
  const int y = icon.height() * 15 / 32;  // the disc's centre on the 32 x 32 design
  int soft = 0;
  for (int x = 0; x < icon.width(); ++x) {
    const int alpha = icon.pixelColor(x, y).alpha();
    if (alpha == 255) return soft;
    if (alpha > 0) ++soft;
  }
  return -1;  // never opaque
}

class MessageIconAtRatio : public ::testing::TestWithParam<IconCase> {};

TEST_P(MessageIconAtRatio, IsDrawnAtTheDeviceSize) {
  const IconCase& c = GetParam();
  const auto style = Style();
  const int logical = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
  const QPixmap pixmap = style->standardIcon(c.style).pixmap(QSize(logical, logical), c.ratio);
  const int device = static_cast<int>(std::lround(logical * c.ratio));
  ASSERT_EQ(pixmap.width(), device) << "a picture of another size is scaled";
  ASSERT_EQ(pixmap.height(), device) << "a picture of another size is scaled";
  EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio);
  const QImage icon = pixmap.toImage();
  const int soft = SoftPixelsAtTheLeftEdge(icon);
  EXPECT_GE(soft, 0) << "the disc is nowhere opaque";
  EXPECT_LE(soft, 2) << "the disc's edge is blurred over " << soft << " device pixels";
  // The disc in its own colour above the symbol, and the white symbol in the middle.
  EXPECT_EQ(icon.pixelColor(device / 2, device * 4 / 32), c.disc);
  EXPECT_EQ(icon.pixelColor(device * 15 / 32, device * 15 / 32), QColor(Qt::white));
}

constexpr double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

std::vector<IconCase> Cases() {
  std::vector<IconCase> cases;
  for (const double ratio : kRatios) {
    cases.push_back({"error", QMessageBox::Critical, QStyle::SP_MessageBoxCritical,
                     QColor(0xFF, 0x00, 0x00), ratio});
    cases.push_back({"information", QMessageBox::Information, QStyle::SP_MessageBoxInformation,
                     QColor(0x00, 0x55, 0xD4), ratio});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<IconCase>& info) {
  std::string name = std::string(info.param.name) + "_x" +
                     std::to_string(static_cast<int>(std::lround(info.param.ratio * 100)));
  return name;
}

INSTANTIATE_TEST_SUITE_P(Icons, MessageIconAtRatio, ::testing::ValuesIn(Cases()), CaseName);

// A message box at the screen's own ratio (the test runs at several scales) shows the icon
// that the style draws, at that ratio's size.
TEST(MessageBoxIcon, TheBoxShowsTheDrawnIconAtTheScreensRatio) {
  const auto style = Style();
  for (const IconCase& c : Cases()) {
    if (c.ratio != 1.0) continue;
    SCOPED_TRACE(c.name);
    QMessageBox box;
    box.setStyle(style.get());
    box.setIcon(c.box);
    const qreal ratio = box.devicePixelRatio();
    const int logical = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QPixmap shown = box.iconPixmap();
    const int device = static_cast<int>(std::lround(logical * ratio));
    EXPECT_EQ(shown.width(), device);
    EXPECT_EQ(shown.height(), device);
    // As large as the styles' own 32-pixel bitmaps have always stood, so the box's layout
    // stays as it was.
    EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(32, 32));
    const QPixmap drawn = style->standardIcon(c.style).pixmap(QSize(logical, logical), ratio);
    EXPECT_TRUE(shown.toImage() == drawn.toImage()) << "the box shows another picture";
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
