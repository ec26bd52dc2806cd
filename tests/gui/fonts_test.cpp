// The window's font is one of its own families, installed, and draws every character of the
// window's texts itself, digits and Latin letters too, whatever fontconfig's rules prefer (the
// suite also runs under a rule that puts a Latin-only font first).
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "fonts.h"

namespace shotcalc::gui_test {
namespace {

// The families whose glyphs draw the text in the font.
QStringList FamiliesDrawing(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QString family = run.rawFont().familyName();
    if (!families.contains(family)) families << family;
  }
  return families;
}

TEST(WindowFont, IsOneOfTheWindowsOwnFamilies) {
  const QString family = QFontInfo(WindowFont(0)).family();
  EXPECT_TRUE(WindowFontFamilies().contains(family, Qt::CaseInsensitive))
      << "the window's font is " << family.toStdString();
}

TEST(WindowFont, DrawsDigitsLatinAndJapaneseItself) {
  for (const double points : {0.0, 9.75, 12.0, 14.25}) {
    const QFont font = WindowFont(points, points == 12.0);
    const QString family = QFontInfo(font).family();
    const QStringList drawing = FamiliesDrawing(
        QStringLiteral("87.17 5.2 -9.2 0.5236 Yard Ver : 2.0.0 制作 ： 右に マス移動 ％"), font);
    EXPECT_EQ(drawing, QStringList{family})
        << points << " pt: drawn in " << drawing.join(QStringLiteral(", ")).toStdString();
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
