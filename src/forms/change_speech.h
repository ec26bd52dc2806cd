// What a screen reader hears of a change that a key made away from the focus, in short
// phrases: what changed and what it shows now.
#pragma once

#include <QString>
#include <QStringList>

namespace shotcalc {

// What the window shows of the inputs, before and after one of its handlers runs.
struct ShownInputs {
  QString height;      // txt_UpDown
  QString carry;       // txt_GerCarry
  QString wind;        // txt_Wind
  QString angle;       // txt_InputKakudo
  QString trajectory;  // the caption of the selected op_Chr, "低", "中" or "高"
  bool manualMode = false;
  bool leftCellSelected = false;
  bool angleOpen = false;
  bool resultsShown = false;
};

// What the handler was: the manual mode switched (its layout told as a whole), the clear
// button (the four boxes told as one), or any other.
enum class ChangeCause { Other, ModeSwitch, Clear };

// The phrases for what changed between the two, in the order a sighted user would read them.
QStringList ChangesTold(const ShownInputs& before, const ShownInputs& after, ChangeCause cause);

// A direction cell of the 30-degree column as a screen reader names it in the manual mode,
// where the typed angle counts instead of 30 degrees: "左上30度" becomes "左上、角度は入力値".
QString ManualModeCellName(const QString& cellName);

}  // namespace shotcalc
