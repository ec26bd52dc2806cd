// shotcalc: the shot calculator's start-up. Builds the version text, refuses to run beside an
// earlier instance, shows the main window and leaves the rest to its handlers.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "display_guard.h"
#include "first_paint.h"
#include "font_warm_up.h"
#include "fonts.h"
#include "frm_input.h"
#include "instance_lock.h"
#include "qt_controls.h"
#include "raise_request.h"
#include "start_up.h"
#include "whole_repaint.h"
#include "window_style.h"

int main(int argc, char** argv) {
  shotcalc::QtApp app(SHOTCALC_VERSION_MAJOR, SHOTCALC_VERSION_MINOR, SHOTCALC_VERSION_PATCH);
  // --help and --version answer on the terminal, with no window and no display needed.
  if (const auto answer = shotcalc::CommandLineAnswer({argv + 1, argv + argc}, SHOTCALC_NAME,
                                                      shotcalc::MakeVersionText(app))) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }

  // Read while Qt connects to the display.
  shotcalc::FontConfigWarmUp fontConfig;
  // The menu stays in the window, also where the desktop offers a global menu bar.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  shotcalc::DisplayGuard display;
  // Qt's own platform options pass through; the program has none of its own.
  QApplication application(argc, argv);
  display.Opened();
  // The platform's style, minus the image reading at start (see WindowStyle).
  QApplication::setStyle(new shotcalc::WindowStyle(QApplication::style()));
  fontConfig.Wait();
  // Every window and message box in the window's font, and Qt's own default never loaded.
  QApplication::setFont(shotcalc::WindowFont(0));
  QGuiApplication::setDesktopFileName(QStringLiteral(SHOTCALC_APP_ID));
  // No seams where a window repaints in part at a fractional scale on Wayland.
  shotcalc::RepaintWindowsWholeWhereNeeded();

  shotcalc::QtMessageBoxes messages;
  shotcalc::ProjectState project;
  // Held until the process ends.
  shotcalc::InstanceLock lock(QString::fromStdString(app.ExeName()));
  // Listens for a refused second start while this copy holds the lock.
  std::unique_ptr<shotcalc::RaiseListener> raiseListener;
  app.SetBeforeEnd([&] {
    raiseListener.reset();  // takes its socket away
    lock.Release();
  });
  const QString raiseSocket = shotcalc::RaiseSocketPath(lock.FilePath());
  app.SetPrevInstance([&] {
    return shotcalc::EarlierInstanceRuns(shotcalc::TakeInstanceLock(lock, raiseSocket), messages,
                                         app.ExeName());
  });

  project.VersionText = shotcalc::MakeVersionText(app);
  // A copy that has just taken the lock may take a moment more to listen.
  constexpr int kWaitForAStartingCopyMs = 2000;
  shotcalc::CheckPrevInstance(
      app, messages, [&] { shotcalc::AskToRaise(raiseSocket); },
      [&] { return shotcalc::RunningCopyAnswers(raiseSocket, kWaitForAStartingCopyMs); });

  shotcalc::frm_Input frm_Input(project, messages, app);
  messages.SetParent(&frm_Input);
  shotcalc::ReportFirstPaint(&frm_Input);
  frm_Input.show();

  // A refused second start brings this copy to the front: its message box or modal window if
  // one is open, else the main window, unless that is hidden behind a box. Listening only now,
  // just before the event loop answers, a start that asks whether a copy runs is answered at
  // once; one that asks sooner finds nothing listening and asks again.
  if (lock.IsHeld()) {
    raiseListener = std::make_unique<shotcalc::RaiseListener>(raiseSocket, [&frm_Input] {
      QWidget* front = QApplication::activeModalWidget();
      if (front == nullptr) front = &frm_Input;
      if (!front->isVisible()) return;
      front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
      front->raise();
      front->activateWindow();
    });
  }
  return application.exec();
}
