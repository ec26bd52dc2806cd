// What a screen reader says of a calculation's results: the window's headings, values and
// units in the order a sighted user reads them, as one text.
#pragma once

#include <QString>

namespace shotcalc {

// The result labels' texts.
struct ShownResults {
  QString power;        // lab_AnserPawer
  QString side;         // lab_AnserLR: "右に" or "左に"
  QString squares;      // lab_AnserMass
  QString windYards;    // lab_AnserWindLen
  QString heightYards;  // lab_AnserUpDownLen
  QString radians;      // lab_deg
};

// Empty when no label shows anything.
QString SpokenResults(const ShownResults& shown);

}  // namespace shotcalc
