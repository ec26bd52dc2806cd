#include "fonts.h"

#include <QFontDatabase>

namespace shotcalc {

QStringList WindowFontFamilies() {
  return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
          QStringLiteral("IPAPGothic")};
}

namespace {

// The first of the families that is installed, looked up once: every font of the window then
// names one family, and the font machinery never tries the missing ones again. Installed means
// among the families the font database holds: hasFamily() also answers yes for any name that
// fontconfig's rules turn into an installed family, and a rule that puts a Latin font first
// (as some desktops' settings do) turns every name into that font, which has no Japanese.
const QStringList& InstalledFamilies() {
  static const QStringList families = [] {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : WindowFontFamilies()) {
      if (installed.contains(family, Qt::CaseInsensitive)) return QStringList{family};
    }
    return WindowFontFamilies();
  }();
  return families;
}

}  // namespace

QFont WindowFont(double points, bool bold, bool italic) {
  QFont font;
  font.setFamilies(InstalledFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points > 0 ? points : kDefaultPoints);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace shotcalc
