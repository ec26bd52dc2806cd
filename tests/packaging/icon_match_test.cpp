// The installed PNG icons against the icon that the program draws for its window: the same
// shapes in the same colours at every size, so the menu entry and the running window look alike.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "drawings.h"

namespace shotcalc {
namespace {

QString PngPath(int size) {
  return QStringLiteral(SHOTCALC_ICON_DIR "/%1x%1/" SHOTCALC_APP_ID ".png").arg(size);
}

// Both images as 8-bit RGBA with straight alpha.
QImage Rgba(const QImage& image) { return image.convertToFormat(QImage::Format_RGBA8888); }

QImage Installed(int size) { return Rgba(QImage(PngPath(size))); }

// The program's drawing of its window icon at that size, moved or turned by `transform`, on
// a transparent background.
QImage Drawn(int size, const QTransform& transform = QTransform()) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setTransform(transform);
  PaintWindowIcon(painter, QRectF(0, 0, size, size));
  painter.end();
  return Rgba(image);
}

// The window icon as the platform gets it, at that size.
QImage WindowIconAt(int size) { return Rgba(WindowIcon().pixmap(QSize(size, size)).toImage()); }

// How far apart two images of one size are: the mean over all pixels of the largest difference
// in any of the four channels, of premultiplied colour, on a scale of 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage pa = a.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  const QImage pb = b.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  double sum = 0;
  for (int y = 0; y < pa.height(); ++y) {
    const uchar* ra = pa.constScanLine(y);
    const uchar* rb = pb.constScanLine(y);
    for (int x = 0; x < pa.width(); ++x) {
      int worst = 0;
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(ra[4 * x + c] - rb[4 * x + c]));
      sum += worst;
    }
  }
  return sum / (pa.width() * pa.height());
}

std::string Describe(QRgb pixel) {
  char text[32];
  std::snprintf(text, sizeof text, "#%02X%02X%02X alpha %d", qRed(pixel), qGreen(pixel),
                qBlue(pixel), qAlpha(pixel));
  return text;
}

// A point of the 32 x 32 design well inside one shape, and the colour found there.
struct Spot {
  const char* what;
  double x, y;
  QRgb colour;
};

constexpr Spot kSpots[] = {
    {"the flag", 21.0, 7.0, qRgba(0xFF, 0xFF, 0x00, 0xFF)},
    {"the pole", 16.0, 15.0, qRgba(0x80, 0x40, 0x00, 0xFF)},
    {"the green, left", 6.0, 24.5, qRgba(0x00, 0xC0, 0x00, 0xFF)},
    {"the green, right", 25.0, 25.5, qRgba(0x00, 0xC0, 0x00, 0xFF)},
    {"the hole", 13.8, 24.5, qRgba(0x00, 0x00, 0x00, 0xFF)},
    {"the sky, top left", 4.0, 4.0, qRgba(0, 0, 0, 0)},
    {"the sky, right of the pole", 26.0, 14.0, qRgba(0, 0, 0, 0)},
    {"below the green", 16.0, 31.5, qRgba(0, 0, 0, 0)},
};

// Close enough in every channel; fully transparent pixels match whatever their colour.
bool Near(QRgb got, QRgb want, int tolerance) {
  if (qAlpha(want) == 0) return qAlpha(got) <= tolerance;
  return std::abs(qAlpha(got) - qAlpha(want)) <= tolerance &&
         std::abs(qRed(got) - qRed(want)) <= tolerance &&
         std::abs(qGreen(got) - qGreen(want)) <= tolerance &&
         std::abs(qBlue(got) - qBlue(want)) <= tolerance;
}

class InstalledIcon : public testing::TestWithParam<int> {};

TEST_P(InstalledIcon, IsAnRgbaSquareOfItsSize) {
  const int size = GetParam();
  const QImage png(PngPath(size));
  ASSERT_FALSE(png.isNull()) << PngPath(size).toStdString();
  EXPECT_EQ(png.size(), QSize(size, size));
  EXPECT_TRUE(png.hasAlphaChannel());
}

// From 32 pixels up; at 16 a shape is one or two pixels wide and every spot lies on an edge.
class LargerIcon : public testing::TestWithParam<int> {};

TEST_P(LargerIcon, HasTheShapesInTheirColours) {
  const int size = GetParam();
  const QImage png = Installed(size);
  const QImage drawn = Drawn(size);
  ASSERT_FALSE(png.isNull());
  ASSERT_EQ(drawn.size(), QSize(size, size));
  for (const Spot& spot : kSpots) {
    const int x = static_cast<int>(spot.x * size / 32.0);
    const int y = std::min(size - 1, static_cast<int>(spot.y * size / 32.0));
    EXPECT_TRUE(Near(png.pixel(x, y), spot.colour, 8))
        << spot.what << " at (" << x << ", " << y << ") of the " << size << " px PNG is "
        << Describe(png.pixel(x, y)) << ", not " << Describe(spot.colour);
    EXPECT_TRUE(Near(drawn.pixel(x, y), spot.colour, 8))
        << spot.what << " at (" << x << ", " << y << ") of the drawn icon is "
        << Describe(drawn.pixel(x, y)) << ", not " << Describe(spot.colour);
  }
}

// The renderer of the PNGs and Qt's painter smooth the edges a little differently; anything
// more than that, such as a shape moved by a sixteenth of the icon, is far above the limit.
constexpr double kMostDifference = 6.0;

TEST_P(InstalledIcon, LooksLikeTheDrawnWindowIcon) {
  const int size = GetParam();
  const QImage png = Installed(size);
  const QImage drawn = Drawn(size);
  ASSERT_EQ(png.size(), drawn.size());
  EXPECT_LT(MeanDifference(png, drawn), kMostDifference) << size << " px";
}

TEST_P(InstalledIcon, ComparisonTellsOtherPicturesApart) {
  const int size = GetParam();
  const QImage png = Installed(size);
  const double step = size / 16.0;
  QTransform shifted;
  shifted.translate(step, 0);
  QTransform mirrored;
  mirrored.translate(size, 0);
  mirrored.scale(-1, 1);
  QTransform lower;
  lower.translate(0, step);
  for (const QTransform& t : {shifted, mirrored, lower}) {
    EXPECT_GT(MeanDifference(png, Drawn(size, t)), kMostDifference)
        << size << " px, moved by (" << t.dx() << ", " << t.dy() << ") scaled " << t.m11();
  }
}

// What the window shows is that drawing, on a transparent background, at every size asked.
TEST_P(InstalledIcon, IsWhatTheWindowIconGives) {
  const int size = GetParam();
  const QImage icon = WindowIconAt(size);
  ASSERT_EQ(icon.size(), QSize(size, size));
  EXPECT_TRUE(icon.hasAlphaChannel()) << "the window icon has no transparent background";
  for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1)}) {
    EXPECT_EQ(qAlpha(icon.pixel(corner)), 0)
        << "corner (" << corner.x() << ", " << corner.y() << ") of the " << size
        << " px window icon is " << Describe(icon.pixel(corner))
        << ": the icon is painted over a background that nobody cleared";
  }
  EXPECT_LT(MeanDifference(icon, Drawn(size)), 1.0) << size << " px";
  EXPECT_LT(MeanDifference(icon, Installed(size)), kMostDifference) << size << " px";
}

std::string SizeName(const testing::TestParamInfo<int>& info) {
  return "px" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIcon, testing::Values(16, 32, 48, 64, 128), SizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, LargerIcon, testing::Values(32, 48, 64, 128), SizeName);

}  // namespace
}  // namespace shotcalc

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Headless, also when ctest lists the tests.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
