// The input method on Windows: while a number box has the focus, the window has no input
// context, so a Japanese input method left on cannot compose full-width digits into it; a
// text box that takes composed text gets the context back.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <imm.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// Whether the input method could compose into the native window that holds widget.
bool HasInputContext(const QWidget* widget) {
  const auto window = reinterpret_cast<HWND>(widget->window()->winId());
  const HIMC context = ImmGetContext(window);
  if (context == nullptr) return false;
  ImmReleaseContext(window, context);
  return true;
}

TEST_F(WindowTest, EveryNumberBoxTakesTheInputContextAwayAndATextBoxGetsItBack) {
  Click("chk_ManuHuukou");
  Click("op_Huukou(1)");
  // A box as any text field of Windows is, in the same native window.
  auto* text = new QLineEdit(window_.get());
  text->setObjectName(QStringLiteral("plain_text"));
  text->setGeometry(0, 0, 40, 20);
  text->show();
  for (const char* name :
       {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "txt_InputKakudo"}) {
    text->setFocus();
    ASSERT_TRUE(text->hasFocus());
    EXPECT_TRUE(HasInputContext(text)) << "a plain text box before " << name;
    Click(name);
    ASSERT_EQ(FocusName(), name);
    EXPECT_FALSE(HasInputContext(Box(name))) << name;
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
