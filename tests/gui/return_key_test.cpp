// Return and Enter press the command button that has the focus, as the space bar does; they
// press nothing from anywhere else, for there is no default button.
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <tuple>

#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// In the order Results() gives, these are the texts written for height 10, distance 150, carry 180
// and wind 4 with op_Huukou(1) selected; they hold for those inputs together.
const std::vector<std::string> kOverviewResults = {"87.17", "5.2", "右に", "2.3", "-9.2", "0.5236"};

class ReturnOnAButton : public WindowTest, public ::testing::WithParamInterface<Qt::Key> {
 protected:
  // Press() sends its key to whatever has the focus, so the focus is checked first. A failed
  // assertion returns from this helper only, and the calling test goes on to its own expectations.
  void PressOn(const char* button) {
    W(button)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusName(), button);
    Press(GetParam());
  }
};

TEST_P(ReturnOnAButton, CalculatesOnTheCalculateButton) {
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  PressOn("Command1");
  EXPECT_EQ(Results(), kOverviewResults);
  EXPECT_EQ(FocusName(), "txt_UpDown");
}

TEST_P(ReturnOnAButton, ClearsOnTheClearButton) {
  Fill("10", "150", "180", "4");
  PressOn("Command3");
  for (const char* box : {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind"}) {
    EXPECT_EQ(Text(box), "") << box;
  }
  EXPECT_EQ(FocusName(), "txt_UpDown");
}

TEST_P(ReturnOnAButton, PressesNothingFromAnOptionButtonOrTheCheckBox) {
  Fill("10", "150", "180", "4");
  for (const char* control : {"op_Huukou(0)", "op_Chr(1)", "chk_ManuHuukou"}) {
    W(control)->setFocus(Qt::TabFocusReason);
    Press(GetParam());
    EXPECT_EQ(FocusName(), control);
    // Six empty results show that Command1 was not pressed, and the distance still at 150 shows
    // that Command3 was not.
    EXPECT_EQ(Results(), std::vector<std::string>(6, "")) << control;
    EXPECT_EQ(Text("txt_ForCup"), "150") << control;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ReturnOnAButton, ::testing::Values(Qt::Key_Return, Qt::Key_Enter),
                         [](const auto& info) {
                           return info.param == Qt::Key_Return ? "Return" : "Enter";
                         });

TEST_F(WindowTest, NoButtonIsADefaultButton) {
  for (QPushButton* button : window_->findChildren<QPushButton*>()) {
    // Both flags matter, since in a dialog Qt lets an auto-default button become the default one
    // when it gets the focus.
    EXPECT_FALSE(button->isDefault()) << ToStd(button->objectName());
    EXPECT_FALSE(button->autoDefault()) << ToStd(button->objectName());
  }
}

}  // namespace
}  // namespace shotcalc::gui_test
