/*
 * Turns two snapshots of the window's inputs, taken before and after a handler ran, into the
 * phrases a screen reader speaks. A mode switch or a clear gives one summary phrase and returns at
 * once. Other causes compare the snapshots field by field and may give several phrases or none.
 * Nothing is kept between calls.
 */
#include "change_speech.h"

namespace shotcalc {

namespace {

QString ManualModeSwitched(bool on, bool toLeft) {
  const QString selection = toLeft ? QStringLiteral("、選択は左に") : QString();
  if (!on) return QStringLiteral("風向角入力 オフ、風向は16マス") + selection;
  return QStringLiteral("風向角入力 オン、角度を入力。風向は真風と30度の8マス") + selection +
         QStringLiteral("。角度の入力欄は30度の列を選ぶと使えます");
}

QString BoxesCleared(bool resultsShown) {
  const QString cleared =
      QStringLiteral("高低差、カップまでの距離、ギアの飛距離、風速を空にしました");
  return resultsShown ? cleared + QStringLiteral("。計算結果は前回のまま") : cleared;
}

// A box emptied by the window, with the text it held.
void TellEmptied(QStringList& told, const QString& box, const QString& before,
                 const QString& after) {
  // The phrase carries the old text because the box no longer shows it: 12 emptied from 高低差 gives
  // "高低差 12 を消去".
  if (!before.isEmpty() && after.isEmpty()) told << box + u' ' + before + QStringLiteral(" を消去");
}

// A box the window wrote into.
void TellWritten(QStringList& told, const QString& box, const QString& before,
                 const QString& after) {
  // A box that ends up empty gives nothing here, so a cleared carry or angle stays silent.
  if (!after.isEmpty() && after != before) told << box + u' ' + after + QStringLiteral(" に変更");
}

}  // namespace

QStringList ChangesTold(const ShownInputs& before, const ShownInputs& after, ChangeCause cause) {
  QStringList told;
  if (cause == ChangeCause::ModeSwitch) {
    // The move to the left is told only if the left cell was not selected before.
    told << ManualModeSwitched(after.manualMode,
                               !before.leftCellSelected && after.leftCellSelected);
    return told;
  }
  if (cause == ChangeCause::Clear) {
    told << BoxesCleared(after.resultsShown);
    return told;
  }
  TellEmptied(told, QStringLiteral("高低差"), before.height, after.height);
  TellWritten(told, QStringLiteral("ギアの飛距離"), before.carry, after.carry);
  TellEmptied(told, QStringLiteral("風速"), before.wind, after.wind);
  if (after.trajectory != before.trajectory && !after.trajectory.isEmpty()) {
    told << QStringLiteral("キャラクター弾道 ") + after.trajectory + QStringLiteral(" に変更");
  }
  // Outside the manual mode a change of angleOpen is not told.
  if (after.manualMode && after.angleOpen != before.angleOpen) {
    told << (after.angleOpen ? QStringLiteral("角度の入力欄 使用可")
                             : QStringLiteral("角度の入力欄 使用不可"));
  }
  TellWritten(told, QStringLiteral("風向の角度"), before.angle, after.angle);
  return told;
}

QString ManualModeCellName(const QString& cellName) {
  QString direction = cellName;
  direction.remove(QStringLiteral("30度"));
  return direction + QStringLiteral("、角度は入力値");
}

}  // namespace shotcalc
