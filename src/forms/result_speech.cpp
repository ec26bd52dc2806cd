#include "result_speech.h"

#include <QStringList>

namespace shotcalc {

QString SpokenResults(const ShownResults& shown) {
  // The headings without their brackets, which a reader would name one by one.
  QStringList parts;
  const auto add = [&parts](const QString& heading, const QString& value, const QString& unit) {
    if (value.isEmpty()) return;
    parts << (unit.isEmpty() ? heading + u' ' + value : heading + u' ' + value + u' ' + unit);
  };
  add(QStringLiteral("パワー"), shown.power, QStringLiteral("％"));
  const QString drift = shown.side.isEmpty() ? shown.squares : shown.side + u' ' + shown.squares;
  add(QStringLiteral("風の影響"), shown.squares.isEmpty() ? QString() : drift,
      QStringLiteral("マス移動"));
  add(QStringLiteral("風による増減"), shown.windYards, QStringLiteral("Yard"));
  add(QStringLiteral("高低差による増減"), shown.heightYards, QStringLiteral("Yard"));
  add(QStringLiteral("ラジアン"), shown.radians, {});
  if (parts.isEmpty()) return {};
  return QStringLiteral("計算結果、") + parts.join(QStringLiteral("、"));
}

}  // namespace shotcalc
