// The floor for a window with Japanese text: a QApplication and one QLabel with a Japanese text
// in the window's font, built like the program and reporting its first paint the same way.
#include <QApplication>
#include <QLabel>

#include "first_paint.h"
#include "fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // As the program does: the window's font is the application's.
  QApplication::setFont(shotcalc::WindowFont(0));
  QLabel window(QStringLiteral("計算するだべさ"));
  shotcalc::ReportFirstPaint(&window);
  window.show();
  return application.exec();
}
