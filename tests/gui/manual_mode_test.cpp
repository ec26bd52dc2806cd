// The manual wind-angle mode on the real window: the check box that switches it, the cells
// that open and close the angle box, and the keyboard that does what the mouse does.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

const QColor kOpen(0xFF, 0xFF, 0xFF);
const QColor kClosed(0xE0, 0xE0, 0xE0);

bool RightColumn(int i) { return i % 4 >= 2; }

enum class Layout { Off, OnClosed, OnOpen };

class ManualModeTest : public WindowTest {
 protected:
  // Everything the window shows for a state of the mode.
  void ExpectLayout(Layout expected) {
    const bool on = expected != Layout::Off;
    EXPECT_EQ(Selected("chk_ManuHuukou"), on);
    for (const char* heading : {"Label2", "Label3", "Label4", "Label5"}) {
      EXPECT_EQ(W(heading)->isVisible(), !on) << heading;
    }
    for (int i = 0; i < 16; ++i) {
      const bool shown = !on || !RightColumn(i);
      EXPECT_EQ(W(ElementName("pict_Huukou", i))->isVisible(), shown) << "picture " << i;
      EXPECT_EQ(W(ElementName("op_Huukou", i))->isVisible(), shown) << "option " << i;
    }
    for (const char* own : {"lab_ManHuukou", "lab_ManKakudo", "txt_InputKakudo", "lab_ManDo"}) {
      EXPECT_EQ(W(own)->isVisible(), on) << own;
    }
    if (!on) return;
    const bool open = expected == Layout::OnOpen;
    EXPECT_EQ(W("txt_InputKakudo")->isEnabled(), open);
    EXPECT_EQ(BackColor("txt_InputKakudo"), open ? kOpen : kClosed);
    EXPECT_EQ(W("lab_ManKakudo")->isEnabled(), open);
    EXPECT_EQ(W("lab_ManDo")->isEnabled(), open);
  }

  void ModeOnWithAngle(const char* angle) {
    Click("chk_ManuHuukou");
    Click("op_Huukou(1)");
    Click("txt_InputKakudo");
    Type(QString::fromUtf8(angle));
    ASSERT_EQ(Text("txt_InputKakudo"), angle);
  }
};

TEST_F(ManualModeTest, TickedWithTheMouseWhileCell7IsSelected) {
  Click("op_Huukou(7)");
  ASSERT_EQ(SelectedIndex("op_Huukou", 16), 7);
  Click("chk_ManuHuukou");
  ExpectLayout(Layout::OnClosed);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
  // The grey box takes no focus, neither by a click nor by Tab.
  Click("txt_InputKakudo");
  EXPECT_NE(FocusName(), "txt_InputKakudo");
  W("Command3")->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "chk_ManuHuukou");
}

struct CellCase {
  int cell;
  bool picture;  // clicked on the picture, else on the option
  bool opens;
};
void PrintTo(const CellCase& c, std::ostream* os) {
  *os << "cell " << c.cell << (c.picture ? " picture" : " option");
}

class CellRuleTest : public ManualModeTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellRuleTest, CellOpensOrClosesTheAngleBoxKeepingItsText) {
  const CellCase& c = GetParam();
  ModeOnWithAngle("45");
  if (c.opens) Click("op_Huukou(0)");  // start from the closed box
  ExpectLayout(c.opens ? Layout::OnClosed : Layout::OnOpen);

  Click(ElementName(c.picture ? "pict_Huukou" : "op_Huukou", c.cell));

  ExpectLayout(c.opens ? Layout::OnOpen : Layout::OnClosed);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), c.cell);
  EXPECT_EQ(Text("txt_InputKakudo"), "45");
  if (c.opens) {
    Click("txt_InputKakudo");
    EXPECT_EQ(FocusName(), "txt_InputKakudo");
    Press(Qt::Key_End);
    Type(QStringLiteral("6"));
    EXPECT_EQ(Text("txt_InputKakudo"), "456");
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, CellRuleTest,
                         ::testing::Values(CellCase{1, false, true}, CellCase{5, true, true},
                                           CellCase{9, false, true}, CellCase{13, true, true},
                                           CellCase{0, true, false}, CellCase{4, false, false},
                                           CellCase{8, true, false}, CellCase{12, false, false},
                                           CellCase{12, true, false}),
                         [](const auto& info) {
                           return "Cell" + std::to_string(info.param.cell) +
                                  (info.param.picture ? "Picture" : "Option");
                         });

TEST_F(ManualModeTest, RuleFollowsTheCellReleasedOverNotTheSelection) {
  Click("chk_ManuHuukou");
  // The right button selects nothing, but the release over cell 5 counts.
  Click("op_Huukou(5)", Qt::RightButton);
  ExpectLayout(Layout::OnOpen);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
  Click("op_Huukou(4)", Qt::RightButton);
  ExpectLayout(Layout::OnClosed);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
}

TEST_F(ManualModeTest, WithTheModeOffCellsChangeOnlyTheSelection) {
  Fill("10", "150", "180", "4");
  Box("txt_InputKakudo")->setText(QStringLiteral("30"));
  const bool enabled = W("txt_InputKakudo")->isEnabled();
  for (const char* clicked :
       {"pict_Huukou(13)", "op_Huukou(5)", "pict_Huukou(1)", "op_Huukou(14)"}) {
    SCOPED_TRACE(clicked);
    Click(clicked);
    const std::string name = clicked;
    EXPECT_EQ(SelectedIndex("op_Huukou", 16), std::stoi(name.substr(name.find('(') + 1)));
    ExpectLayout(Layout::Off);
    EXPECT_EQ(W("txt_InputKakudo")->isEnabled(), enabled) << "the hidden box is left alone";
  }
  EXPECT_EQ(Text("txt_InputKakudo"), "30");
  EXPECT_EQ(Text("txt_UpDown"), "10");
  EXPECT_EQ(Results(), std::vector<std::string>(6, ""));
}

TEST_F(ManualModeTest, UntickedWithTheMouseShowsTheGridAgainAndKeepsTheAngle) {
  ModeOnWithAngle("45");
  Click("op_Huukou(13)");
  Click("chk_ManuHuukou");
  ExpectLayout(Layout::Off);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
  EXPECT_EQ(Text("txt_InputKakudo"), "45");

  Click("chk_ManuHuukou");
  ExpectLayout(Layout::OnClosed);
  EXPECT_EQ(Text("txt_InputKakudo"), "45");
}

TEST_F(ManualModeTest, RightButtonOnTheCheckBoxKeepsTheTickButRunsTheSwitch) {
  Click("op_Huukou(7)");
  Click("chk_ManuHuukou", Qt::RightButton);
  ExpectLayout(Layout::Off);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);

  ModeOnWithAngle("20");
  Click("op_Huukou(5)");
  ExpectLayout(Layout::OnOpen);
  Click("chk_ManuHuukou", Qt::RightButton);
  ExpectLayout(Layout::OnClosed);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
  EXPECT_EQ(Text("txt_InputKakudo"), "20");
}

// A keyboard user reaches the angle box: the space bar switches the mode like the mouse.
TEST_F(ManualModeTest, SpaceBarOnTheCheckBoxSwitchesTheMode) {
  Click("op_Huukou(7)");
  W("chk_ManuHuukou")->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Space);
  ExpectLayout(Layout::OnClosed);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);

  Press(Qt::Key_Space);
  ExpectLayout(Layout::Off);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 0);
}

// ... and in the mode the arrow keys choose a cell as a click does.
TEST_F(ManualModeTest, ArrowKeysBetweenCellsRunTheCellRule) {
  Click("chk_ManuHuukou");
  W("op_Huukou(0)")->setFocus(Qt::TabFocusReason);
  struct Step {
    Qt::Key key;
    int cell;
    Layout layout;
  };
  const Step steps[] = {{Qt::Key_Right, 1, Layout::OnOpen},
                        {Qt::Key_Down, 5, Layout::OnOpen},
                        {Qt::Key_Left, 4, Layout::OnClosed},
                        {Qt::Key_Down, 8, Layout::OnClosed},
                        {Qt::Key_Right, 9, Layout::OnOpen},
                        {Qt::Key_Right, 9, Layout::OnOpen},  // the hidden columns are no stop
                        {Qt::Key_Up, 5, Layout::OnOpen},
                        {Qt::Key_Left, 4, Layout::OnClosed}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.cell);
    Press(step.key);
    EXPECT_EQ(SelectedIndex("op_Huukou", 16), step.cell);
    EXPECT_EQ(FocusName(), ElementName("op_Huukou", step.cell));
    ExpectLayout(step.layout);
  }
}

TEST_F(ManualModeTest, WithTheModeOffArrowKeysChangeOnlyTheSelection) {
  const bool enabled = W("txt_InputKakudo")->isEnabled();
  W("op_Huukou(0)")->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Right);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 1);
  Press(Qt::Key_Right);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 2);
  ExpectLayout(Layout::Off);
  EXPECT_EQ(W("txt_InputKakudo")->isEnabled(), enabled);
}

// The calculation reads the mode when it runs: a typed angle counts, the cells do not.
TEST_F(ManualModeTest, CalculationUsesTheTypedAngle) {
  Fill("10", "150", "180", "4");
  ModeOnWithAngle("20");
  Click("Command1");
  EXPECT_TRUE(boxes_.Empty());
  EXPECT_EQ(Text("lab_deg"), "0.3491");  // 20 degrees, not the 30 of the cell
}

TEST_F(ManualModeTest, WithoutWindTheAngleBoxIsSetToZero) {
  Fill("0", "150", "160", "0");
  ModeOnWithAngle("120");
  Click("Command1");
  EXPECT_TRUE(boxes_.Empty());
  EXPECT_EQ(Text("txt_InputKakudo"), "0");
  EXPECT_EQ(Text("lab_deg"), "0");
}

// A screen reader toggles a control without moving the focus. When that hides or disables the
// control with the focus, the focus moves on to the next control in the order of the Tab key
// that takes it: the web page moves it the same way.
struct FocusMoveCase {
  const char* name;
  const char* focused;  // where the focus is when the screen reader acts
  const char* toggled;
  const char* movedTo;
};
void PrintTo(const FocusMoveCase& c, std::ostream* os) { *os << c.name; }

class FocusMoveTest : public ManualModeTest, public ::testing::WithParamInterface<FocusMoveCase> {};

TEST_P(FocusMoveTest, TheFocusMovesOnFromAControlHiddenOrDisabled) {
  const FocusMoveCase& c = GetParam();
  if (std::string_view(c.focused) == "txt_InputKakudo") ModeOnWithAngle("30");
  Click(c.focused);
  ASSERT_EQ(FocusName(), c.focused);
  QAccessibleInterface* toggled = QAccessible::queryAccessibleInterface(W(c.toggled));
  ASSERT_NE(toggled, nullptr);
  toggled->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(!W(c.focused)->isVisible() || !W(c.focused)->isEnabled()) << "nothing hid it";
  EXPECT_EQ(FocusName(), c.movedTo);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReader, FocusMoveTest,
    ::testing::Values(FocusMoveCase{"angle_box_hidden_with_the_mode", "txt_InputKakudo",
                                    "chk_ManuHuukou", "chk_ManuHuukou"},
                      FocusMoveCase{"angle_box_closed_by_a_cell", "txt_InputKakudo", "op_Huukou(0)",
                                    "chk_ManuHuukou"},
                      FocusMoveCase{"chosen_cell_hidden_by_the_mode", "op_Huukou(2)",
                                    "chk_ManuHuukou", "Command1"}),
    [](const ::testing::TestParamInfo<FocusMoveCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace shotcalc::gui_test
