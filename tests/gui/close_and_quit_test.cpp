// Closing and quitting: the window refuses to be closed from its title bar, lets a session's
// end close it, and the two quit commands end the process at once whatever the window says.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <ostream>
#include <string>

#include "qt_controls.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// What the platform sends for the close box, the control menu's close item and the close
// shortcut: a close request on the native window, delivered as a spontaneous close.
bool CloseFromTitleBar(QWidget& window) {
  QCloseEvent request;
  QApplication::sendEvent(window.windowHandle(), &request);
  return request.isAccepted();
}

TEST_F(WindowTest, CloseFromTheTitleBarIsRefusedSilently) {
  Fill("10", "150", "180", "4");
  ASSERT_NE(window_->windowHandle(), nullptr);
  EXPECT_FALSE(CloseFromTitleBar(*window_));
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Text("txt_ForCup"), "150");
  EXPECT_TRUE(boxes_.Empty());
  EXPECT_FALSE(CloseFromTitleBar(*window_)) << "refused every time";
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(WindowTest, CloseAtTheEndOfTheSessionGoesThrough) {
  // Qt closes the windows itself when the session ends: a close that no platform sent.
  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(boxes_.Empty());
}

// --- the quit commands, each in a child process that must end with exit code 0

enum class Quit {
  Command2Clicked,
  Command2ByKeyboard,
  Command2ByReturn,
  MenuItemClicked,
  MenuByAccessKeys
};

const char* NameOf(Quit quit) {
  switch (quit) {
    case Quit::Command2Clicked:
      return "Command2Clicked";
    case Quit::Command2ByKeyboard:
      return "Command2ByKeyboard";
    case Quit::Command2ByReturn:
      return "Command2ByReturn";
    case Quit::MenuItemClicked:
      return "MenuItemClicked";
    case Quit::MenuByAccessKeys:
      return "MenuByAccessKeys";
  }
  return "Unknown";
}

void PrintTo(Quit quit, std::ostream* os) { *os << NameOf(quit); }

class QuitDeathTest : public WindowTest, public ::testing::WithParamInterface<Quit> {
 protected:
  AppObject& App() override { return app_; }

  void RunQuit() {
    switch (GetParam()) {
      case Quit::Command2Clicked:
        Click("Command2");
        break;
      case Quit::Command2ByKeyboard:
        W("Command2")->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Space);
        break;
      case Quit::Command2ByReturn:
        W("Command2")->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return);
        break;
      case Quit::MenuItemClicked: {
        auto* quit = window_->findChild<QAction*>(QStringLiteral("Quit"));
        if (quit != nullptr) quit->trigger();
        break;
      }
      case Quit::MenuByAccessKeys: {
        Press(Qt::Key_F, Qt::AltModifier);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          QTest::keyClick(menu, Qt::Key_X);
        }
        break;
      }
    }
  }

 private:
  QtApp app_{2, 0, 0};
};

TEST_P(QuitDeathTest, EndsTheProcessAtOnceThoughTheWindowRefusesToClose) {
  ASSERT_FALSE(CloseFromTitleBar(*window_));
  ASSERT_TRUE(window_->isVisible());
  EXPECT_EXIT(RunQuit(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Commands, QuitDeathTest,
                         ::testing::Values(Quit::Command2Clicked, Quit::Command2ByKeyboard,
                                           Quit::Command2ByReturn, Quit::MenuItemClicked,
                                           Quit::MenuByAccessKeys),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace shotcalc::gui_test
