#include "fonts.h"

namespace shotcalc {

QStringList WindowFontFamilies() {
  return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
          QStringLiteral("IPAPGothic")};
}

QFont WindowFont(double points, bool bold, bool italic) {
  QFont font;
  font.setFamilies(WindowFontFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points > 0 ? points : kDefaultPoints);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace shotcalc
