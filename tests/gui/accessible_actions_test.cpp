// A screen reader's presses and toggles take effect only where a hand could act: not on hidden
// controls, not in a window that is not shown, not in a menu that is closed; and a menu item's
// press returns before what it opens, as a button's does.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "frm_option.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

QAccessibleActionInterface* ActionsOf(QObject* object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
  return found != nullptr ? found->actionInterface() : nullptr;
}

// Room for an action's effect on a machine busy with every other test.
constexpr int kEffectDeadlineMs = 30000;

// Waits for the effect of an action that is let through. A press goes through an animated
// click of about 100 ms, a menu item's through a queued call: a refused action sent the same way
// just before would have taken effect by the time this one has, so that its absence afterwards
// says it was refused, however slow the machine, instead of its effect being still on its way.
::testing::AssertionResult TookEffect(const std::function<bool()>& seen, const char* what) {
  if (QTest::qWaitFor(seen, kEffectDeadlineMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << " did not take effect within " << kEffectDeadlineMs << " ms";
}

TEST_F(WindowTest, CellHiddenInTheManualModeCannotBeSelected) {
  Click("chk_ManuHuukou");
  ASSERT_FALSE(W("op_Huukou(2)")->isVisible());
  ASSERT_EQ(SelectedIndex("op_Huukou", 16), 0);
  QSignalSpy hiddenCell(Button("op_Huukou(2)"), &QAbstractButton::toggled);
  ActionsOf(W("op_Huukou(2)"))->doAction(QAccessibleActionInterface::toggleAction());
  // A shown cell still takes the toggle.
  ActionsOf(W("op_Huukou(1)"))->doAction(QAccessibleActionInterface::toggleAction());
  ASSERT_TRUE(TookEffect([this] { return SelectedIndex("op_Huukou", 16) == 1; },
                         "the toggle of a shown cell"));
  EXPECT_EQ(hiddenCell.count(), 0) << "the hidden cell was selected";
}

// The character window once closed: neither its options nor its close button change anything,
// whether or not a window stands in front of the main window.
TEST_F(WindowTest, ClosedCharacterWindowTakesNoActions) {
  ExpectOwnModalWindow();
  frm_option characters(*window_, project_, App(), window_.get());
  characters.show();
  characters.hide();
  const std::string label = Text("lab_ChrSel");
  QSignalSpy closeClicks(characters.Command1(), &QAbstractButton::clicked);
  ActionsOf(characters.op_ChrSel(3))->doAction(QAccessibleActionInterface::toggleAction());
  ActionsOf(characters.Command1())->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(characters.Command1()->isDown()) << "an animated click began";
  // The same toggle and press on the main window, which is shown, go through.
  Fill("10", "150", "180", "4");
  QSignalSpy calculateClicks(Button("Command1"), &QAbstractButton::clicked);
  ActionsOf(W("op_Huukou(1)"))->doAction(QAccessibleActionInterface::toggleAction());
  ActionsOf(W("Command1"))->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(TookEffect([&] { return calculateClicks.count() == 1; }, "the press of 計算"));
  ASSERT_TRUE(
      TookEffect([this] { return SelectedIndex("op_Huukou", 16) == 1; }, "the toggle of a cell"));
  EXPECT_EQ(closeClicks.count(), 0) << "the hidden close button was clicked";
  EXPECT_FALSE(characters.op_ChrSel(3)->isChecked());
  EXPECT_EQ(project_.ChrSelNo, 0);
  EXPECT_EQ(Text("lab_ChrSel"), label);

  // Shown, it takes them: the same calls name the character on the main window.
  characters.show();
  ActionsOf(characters.op_ChrSel(3))->doAction(QAccessibleActionInterface::toggleAction());
  ActionsOf(characters.Command1())->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(TookEffect([&] { return !characters.isVisible(); }, "the press of the close button"));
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
  ASSERT_TRUE(TookEffect([this] { return !boxes_.Empty(); }, "the press of バージョン"));
  const std::vector<ShownBox> shown = boxes_.Take();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown.front().icon, MsgIcon::Information);
}

TEST_F(MenuPressTest, ItemOfAClosedMenuTakesNoPress) {
  ASSERT_FALSE(Menu()->isVisible());
  ActionsOf(Item("バージョン"))->doAction(QAccessibleActionInterface::pressAction());
  // The menu opened, the same press goes through: one version box, not two.
  ActionsOf(window_->menuBar()->actions().front())
      ->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(QTest::qWaitFor([this] { return Menu()->isVisible(); }, kEffectDeadlineMs));
  ActionsOf(Item("バージョン"))->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(TookEffect([this] { return !boxes_.Empty(); }, "the press in the open menu"));
  EXPECT_EQ(boxes_.Take().size(), 1U) << "the item of the closed menu was chosen";
}

}  // namespace
}  // namespace shotcalc::gui_test
