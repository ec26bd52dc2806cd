#include "result_speech.h"

#include <QStringList>

#include "qt_controls.h"
#include "result_headings.h"

namespace shotcalc {

QString SpokenResults(const ShownResults& shown) {
  // The results in the words of their headings and units on the screen.
  QStringList parts;
  const auto add = [&parts](std::string_view result, const QString& value) {
    if (value.isEmpty()) return;
    const QString unit = ToQString(layout::UnitCaption(result));
    const QString said = ToQString(layout::SummaryHeading(result)) + u' ' + value;
    parts << (unit.isEmpty() ? said : said + u' ' + unit);
  };
  add("lab_AnserPawer", shown.power);
  add("lab_AnserMass", shown.squares.isEmpty() || shown.side.isEmpty()
                           ? shown.squares
                           : shown.side + u' ' + shown.squares);
  add("lab_AnserWindLen", shown.windYards);
  add("lab_AnserUpDownLen", shown.heightYards);
  add("lab_deg", shown.radians);
  if (parts.isEmpty()) return {};
  // The results frame's caption first.
  return ToQString(layout::CaptionOf("Frame4")) + u'、' + parts.join(u'、');
}

}  // namespace shotcalc
