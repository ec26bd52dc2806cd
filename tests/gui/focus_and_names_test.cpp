// The way the Tab key walks the window, and what a screen reader hears of its controls.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>

#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// --- focus order

class FocusOrderTest;

struct OrderCase {
  const char* name;
  std::function<void(FocusOrderTest&)> arrange;
  std::vector<std::string> stops;  // from the height box round to the last stop
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FocusOrderTest : public WindowTest, public ::testing::WithParamInterface<OrderCase> {
 public:
  // The fixture's drivers for the table's arrangements.
  void ClickControl(const char* name) { Click(name); }
  void SelectFromCode(int upDown, int chr, int cell) {
    window_->op_UpDown().Select(static_cast<std::int16_t>(upDown));
    window_->op_Chr().Select(static_cast<std::int16_t>(chr));
    window_->op_Huukou().Select(static_cast<std::int16_t>(cell));
  }

 protected:
  std::vector<std::string> Walk(Qt::Key key) {
    W("txt_UpDown")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> seen = {FocusName()};
    for (std::size_t i = 0; i < GetParam().stops.size(); ++i) {
      Press(key);
      seen.push_back(FocusName());
    }
    return seen;
  }
};

TEST_P(FocusOrderTest, TabVisitsTheStopsInOrderAndComesRound) {
  GetParam().arrange(*this);
  std::vector<std::string> expected = GetParam().stops;
  expected.push_back(expected.front());
  EXPECT_EQ(Walk(Qt::Key_Tab), expected);
}

TEST_P(FocusOrderTest, BacktabVisitsThemTheOtherWayRound) {
  GetParam().arrange(*this);
  std::vector<std::string> expected(GetParam().stops.rbegin(), GetParam().stops.rend());
  expected.insert(expected.begin(), expected.back());
  EXPECT_EQ(Walk(Qt::Key_Backtab), expected);
}

void AtLoad(FocusOrderTest&) {}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, FocusOrderTest,
    ::testing::Values(
        OrderCase{
            "AtLoad",
            AtLoad,
            {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "op_UpDown(0)", "op_Huukou(0)",
             "Command1", "op_Chr(1)", "Command2", "Command3", "chk_ManuHuukou"}},
        // With the lower sense selected the height group comes after the direction cells.
        OrderCase{
            "LowerSenseHighClassCell14",
            [](FocusOrderTest& t) { t.SelectFromCode(1, 2, 14); },
            {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "op_Huukou(14)",
             "op_UpDown(1)", "Command1", "op_Chr(2)", "Command2", "Command3", "chk_ManuHuukou"}},
        OrderCase{
            "ManualModeAngleBoxOpen",
            [](FocusOrderTest& t) {
              t.ClickControl("chk_ManuHuukou");
              t.ClickControl("op_Huukou(9)");
            },
            {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "op_UpDown(0)", "op_Huukou(9)",
             "Command1", "op_Chr(1)", "Command2", "Command3", "txt_InputKakudo", "chk_ManuHuukou"}},
        // The closed angle box is no stop.
        OrderCase{
            "ManualModeAngleBoxClosed",
            [](FocusOrderTest& t) {
              t.ClickControl("chk_ManuHuukou");
              t.ClickControl("op_Huukou(9)");
              t.ClickControl("op_Huukou(12)");
            },
            {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "op_UpDown(0)",
             "op_Huukou(12)", "Command1", "op_Chr(1)", "Command2", "Command3", "chk_ManuHuukou"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- accessible names

std::string SpokenName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible == nullptr ? "(no interface)" : ToStd(accessible->text(QAccessible::Name));
}

TEST_F(WindowTest, NumberBoxesAreNamedAndHaveTheirLabelsAsBuddies) {
  struct Named {
    const char* box;
    const char* name;
    const char* label;
  };
  const Named named[] = {{"txt_UpDown", "高低差", "Label10"},
                         {"txt_ForCup", "カップまでの距離", "Label13"},
                         {"txt_GerCarry", "ギアの飛距離", "Label15"},
                         {"txt_Wind", "風速", "Label1"},
                         {"txt_InputKakudo", "風向の角度", "lab_ManKakudo"}};
  for (const Named& n : named) {
    SCOPED_TRACE(n.box);
    EXPECT_EQ(SpokenName(W(n.box)), n.name);
    EXPECT_EQ(Lab(n.label)->buddy(), W(n.box));
  }
}

TEST_F(WindowTest, CaptionlessOptionsAreNamedByTheirLabels) {
  const std::pair<const char*, const char*> named[] = {{"op_UpDown(0)", "高い"},
                                                       {"op_UpDown(1)", "低い"},
                                                       {"op_Chr(0)", "低"},
                                                       {"op_Chr(1)", "中"},
                                                       {"op_Chr(2)", "高"}};
  for (const auto& [option, name] : named) EXPECT_EQ(SpokenName(W(option)), name) << option;
}

TEST_F(WindowTest, DirectionCellsAreNamedByTheirArrows) {
  const char* const arrows[16] = {
      "左", "左上30度", "左上45度", "左上60度", "上", "左下30度", "左下45度", "左下60度",
      "右", "右上30度", "右上45度", "右上60度", "下", "右下30度", "右下45度", "右下60度"};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(SpokenName(W(ElementName("op_Huukou", i))), arrows[i]) << i;
    EXPECT_EQ(SpokenName(W(ElementName("pict_Huukou", i))), arrows[i]) << i;
  }
}

TEST_F(WindowTest, ResultsAreNamedByTheirHeadingsThenTheirValues) {
  struct Named {
    const char* label;
    const char* heading;
    const char* value;  // after the calculation below
  };
  const Named named[] = {{"lab_AnserPawer", "パワー[％]", "87.17"},
                         {"lab_AnserMass", "風の影響[マス]", "5.2"},
                         {"lab_AnserLR", "風の影響の向き", "右に"},
                         {"lab_AnserWindLen", "風による増減", "2.3"},
                         {"lab_AnserUpDownLen", "高低差による増減", "-9.2"},
                         {"lab_deg", "ラジアン", "0.5236"}};
  for (const Named& n : named) EXPECT_EQ(SpokenName(W(n.label)), n.heading) << n.label;

  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  for (const Named& n : named) {
    EXPECT_EQ(SpokenName(W(n.label)), std::string(n.heading) + " " + n.value) << n.label;
  }
}

TEST_F(WindowTest, ButtonsAndCheckBoxAreNamedByTheirCaptions) {
  EXPECT_EQ(SpokenName(W("chk_ManuHuukou")), "風向角入力");
  // A two-line caption is read as one text.
  const std::string calculate = SpokenName(W("Command1"));
  EXPECT_NE(calculate.find("計算するだべさ"), std::string::npos) << calculate;
  EXPECT_NE(calculate.find("(ヨシコ風)"), std::string::npos) << calculate;
}

}  // namespace
}  // namespace shotcalc::gui_test
