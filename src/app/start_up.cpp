#include "start_up.h"

namespace shotcalc {

std::string MakeVersionText(const AppObject& app) {
  return std::to_string(app.Major()) + "." + std::to_string(app.Minor()) + "." +
         std::to_string(app.Revision());
}

void CheckPrevInstance(AppObject& app, MessageBoxes& messages) {
  if (!app.PrevInstance()) return;
  // The running instance is left alone: neither raised nor told anything.
  messages.MsgBox("本アプリケーションは既に起動されています。", MsgIcon::Error, app.ExeName());
  app.End();
}

bool EarlierInstanceRuns(InstanceLock::Result lock, MessageBoxes& messages,
                         const std::string& exeName) {
  switch (lock) {
    case InstanceLock::Result::Acquired:
      return false;
    case InstanceLock::Result::HeldByOther:
      return true;
    case InstanceLock::Result::NoUserFolder:
      messages.MsgBox(
          "ユーザー専用のフォルダが見つからないため、二重起動を確認できません。\r\n"
          "このまま起動します。",
          MsgIcon::Error, exeName);
      return false;
    case InstanceLock::Result::Failed:
      break;
  }
  messages.MsgBox(
      "二重起動を確認するためのファイルを作成できません。\r\n"
      "このまま起動します。",
      MsgIcon::Error, exeName);
  return false;
}

}  // namespace shotcalc
