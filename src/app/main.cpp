// shotcalc: the shot calculator's start-up. Builds the version text, refuses to run beside an
// earlier instance, shows the main window and leaves the rest to its handlers.
#include <QApplication>
#include <cstdio>

#include "display_guard.h"
#include "first_paint.h"
#include "fonts.h"
#include "frm_input.h"
#include "instance_lock.h"
#include "qt_controls.h"
#include "start_up.h"

int main(int argc, char** argv) {
  shotcalc::QtApp app(SHOTCALC_VERSION_MAJOR, SHOTCALC_VERSION_MINOR, SHOTCALC_VERSION_PATCH);
  // --help and --version answer on the terminal, with no window and no display needed.
  if (const auto answer = shotcalc::CommandLineAnswer({argv + 1, argv + argc}, SHOTCALC_NAME,
                                                      shotcalc::MakeVersionText(app))) {
    std::fputs(answer->c_str(), stdout);
    return 0;
  }

  // The menu stays in the window, also where the desktop offers a global menu bar.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  shotcalc::DisplayGuard display;
  // Qt's own platform options pass through; the program has none of its own.
  QApplication application(argc, argv);
  display.Opened();
  // Every window and message box in the window's font, and Qt's own default never loaded.
  QApplication::setFont(shotcalc::WindowFont(0));
  QGuiApplication::setDesktopFileName(QStringLiteral(SHOTCALC_APP_ID));

  shotcalc::QtMessageBoxes messages;
  shotcalc::ProjectState project;
  // Held until the process ends.
  shotcalc::InstanceLock lock(QString::fromStdString(app.ExeName()));
  app.SetBeforeEnd([&] { lock.Release(); });
  app.SetPrevInstance(
      [&] { return shotcalc::EarlierInstanceRuns(lock.TryAcquire(), messages, app.ExeName()); });

  project.VersionText = shotcalc::MakeVersionText(app);
  shotcalc::CheckPrevInstance(app, messages);

  shotcalc::frm_Input frm_Input(project, messages, app);
  messages.SetParent(&frm_Input);

  shotcalc::ReportFirstPaint(&frm_Input);
  frm_Input.show();
  return application.exec();
}
