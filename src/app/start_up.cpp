/*
 * Answers help and version arguments as text, and decides whether a start may go on beside an
 * earlier instance. The result of taking the lock, checked against whatever answers on the raise
 * socket, becomes a yes or no; a yes leads to a message box, a raise where possible, and the
 * program's end.
 */
#include "start_up.h"

#include "raise_request.h"

namespace shotcalc {

std::string MakeVersionText(const AppObject& app) {
  return std::to_string(app.Major()) + "." + std::to_string(app.Minor()) + "." +
         std::to_string(app.Revision());
}

std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args,
                                             const std::string& name,
                                             const std::string& versionText) {
  // The first argument known here decides, so "-h -v" gives the help; others are passed over, and
  // with none known the start goes on.
  for (const std::string& arg : args) {
    if (arg == "--version" || arg == "-v") return name + " " + versionText + "\n";
    if (arg == "--help" || arg == "-h") {
      return "使い方: " + name + " [-h | --help | -v | --version]\n" + "Usage: " + name +
             " [-h | --help | -v | --version]\n"
             "\n"
             "家庭用ゲーム機のゴルフゲームのためのショット計算機のウィンドウを開きます。\n"
             "Opens the window of a shot calculator for a console golf game.\n"
             "\n"
             "  -h, --help     この説明を表示して終了します / print this help and exit\n"
             "  -v, --version  版数を表示して終了します / print the version and exit\n"
             "\n"
             "画面（DISPLAY か WAYLAND_DISPLAY）が必要です。 / Needs a graphical session "
             "(DISPLAY or WAYLAND_DISPLAY).\n"
             "詳しくは / See: man " +
             name + "\n";
    }
  }
  return std::nullopt;
}

void CheckPrevInstance(AppObject& app, MessageBoxes& messages,
                       const std::function<void()>& whenRefused,
                       const std::function<bool()>& canBeRaised) {
  if (!app.PrevInstance()) return;
  // Without a canBeRaised callback the running copy counts as raisable. The question comes before
  // the box because its answer decides the box's text.
  const bool raisable = !canBeRaised || canBeRaised();
  std::string text = "本アプリケーションは既に起動されています。";
  if (!raisable) text += "\r\n起動中のウィンドウを前面に出すことができません。";
  messages.MsgBox(text, MsgIcon::Error, app.ExeName());
  // The user wanted the calculator: the running one is brought to the front.
  if (whenRefused && raisable) whenRefused();
  app.End();
}

InstanceLock::Result TakeInstanceLock(InstanceLock& lock, const QString& socketPath) {
  const InstanceLock::Result got = lock.TryAcquire();
  // Asked only once the lock is taken, and without waiting for a listener to appear, since usually
  // no copy runs and the start should not be held up.
  if (got != InstanceLock::Result::Acquired || !RunningCopyAnswers(socketPath)) return got;
  // Not this start's lock after all: the next start tries the same.
  lock.Release();
  return InstanceLock::Result::HeldByOther;
}

// Only HeldByOther stops the start. Where no lock could be made, the user is told and the program
// runs without one.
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
