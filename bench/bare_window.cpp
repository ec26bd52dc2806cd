// The toolkit's floor for the start-up benchmark: a QApplication with one empty QWidget,
// built like the program and reporting its first paint the same way.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  shotcalc::ReportFirstPaint(&window);
  window.show();
  return application.exec();
}
