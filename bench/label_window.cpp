// The floor for a window with Japanese text: a QApplication and one QLabel with a Japanese text
// in the window's font, as large as the main window (so that both fill and send the same
// picture area), built like the program and reporting its first paint the same way.
#include <QApplication>
#include <QLabel>

#include "first_paint.h"
#include "fonts.h"
#include "twips.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // As the program does: the window's font is the application's.
  QApplication::setFont(shotcalc::WindowFont(0));
  QLabel window(QStringLiteral("計算するだべさ"));
  window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The main window's client area and its one-line menu bar.
  constexpr int kMenuBarHeight = 18;
  window.resize(shotcalc::Px(shotcalc::layout::kClientWidth),
                shotcalc::Px(shotcalc::layout::kClientHeight) + kMenuBarHeight);
  shotcalc::ReportFirstPaint(&window);
  window.show();
  return application.exec();
}
