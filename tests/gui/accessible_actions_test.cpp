// A screen reader's presses and toggles take effect only where a hand could act: not on hidden
// controls, not in a window that is not shown, not in a menu that is closed; and a menu item's
// press returns before what it opens, as a button's does.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "frm_option.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

QAccessibleActionInterface* ActionsOf(QObject* object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
  return found != nullptr ? found->actionInterface() : nullptr;
}

// A press runs as an animated click of about 100 ms: long enough for one to have shown.
void LetClicksFinish() { QTest::qWait(400); }

// Room for the animated click on a machine busy with every other test.
constexpr int kClickDeadlineMs = 30000;

TEST_F(WindowTest, CellHiddenInTheManualModeCannotBeSelected) {
  Click("chk_ManuHuukou");
  ASSERT_FALSE(W("op_Huukou(2)")->isVisible());
  ASSERT_EQ(SelectedIndex("op_Huukou", 16), 0);
  ActionsOf(W("op_Huukou(2)"))->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
  // A shown cell still takes the toggle.
  ActionsOf(W("op_Huukou(1)"))->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 1);
}

// The character window once closed: neither its options nor its close button change anything,
// whether or not a window stands in front of the main window.
TEST_F(WindowTest, ClosedCharacterWindowTakesNoActions) {
  ExpectOwnModalWindow();
  frm_option characters(*window_, project_, App(), window_.get());
  characters.show();
  characters.hide();
  const std::string label = Text("lab_ChrSel");
  ActionsOf(characters.op_ChrSel(3))->doAction(QAccessibleActionInterface::toggleAction());
  ActionsOf(characters.Command1())->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(characters.Command1()->isDown()) << "an animated click began";
  LetClicksFinish();
  EXPECT_FALSE(characters.op_ChrSel(3)->isChecked());
  EXPECT_EQ(project_.ChrSelNo, 0);
  EXPECT_EQ(Text("lab_ChrSel"), label);

  // Shown, it takes them: the same calls name the character on the main window.
  characters.show();
  ActionsOf(characters.op_ChrSel(3))->doAction(QAccessibleActionInterface::toggleAction());
  ActionsOf(characters.Command1())->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !characters.isVisible(); }, kClickDeadlineMs))
      << "the press did not close the character window within " << kClickDeadlineMs << " ms";
  EXPECT_EQ(project_.ChrSelNo, 3);
  EXPECT_NE(Text("lab_ChrSel"), label);
}

class MenuPressTest : public WindowTest {
 protected:
  QAction* Item(const char* name) {
    for (QAction* item : Menu()->actions()) {
      if (item->text().startsWith(QString::fromUtf8(name))) return item;
    }
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
  }
  QMenu* Menu() { return window_->menuBar()->actions().front()->menu(); }
};

TEST_F(MenuPressTest, ItemPressReturnsBeforeWhatItOpens) {
  ActionsOf(window_->menuBar()->actions().front())
      ->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(QTest::qWaitFor([this] { return Menu()->isVisible(); }));
  ActionsOf(Item("バージョン"))->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(boxes_.Empty()) << "the version box may only open once the call returned";
  QCoreApplication::processEvents();
  const std::vector<ShownBox> shown = boxes_.Take();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown.front().icon, MsgIcon::Information);
}

TEST_F(MenuPressTest, ItemOfAClosedMenuTakesNoPress) {
  ASSERT_FALSE(Menu()->isVisible());
  ActionsOf(Item("バージョン"))->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes_.Empty());
}

}  // namespace
}  // namespace shotcalc::gui_test
