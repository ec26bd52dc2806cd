// The main window's rules as every view of the window runs them: the manual wind-angle mode,
// the cell rule, the clicks, focus landings and releases they answer, the clear button, the
// spoken captions, the order of focus and the character window's choice.
#include "window_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "characters.h"
#include "control_table.h"
#include "core_fixture.h"
#include "in_memory_program.h"

namespace shotcalc {
namespace {

// What the rules did to the window's controls, by name: unset until they touch one.
class RecordingSurface final : public WindowSurface {
 public:
  void SetVisible(std::string_view name, bool visible) override {
    visible_[std::string(name)] = visible;
  }
  void SetEnabled(std::string_view name, bool enabled) override {
    enabled_[std::string(name)] = enabled;
  }
  void SetBackColor(std::string_view name, Rgb color) override { back_[std::string(name)] = color; }
  // A name missing here was not touched, which is not the same as false, so at() throws and fails
  // a test that expects a change. A later call overwrites an earlier one: the maps keep the last
  // state, not the order of the calls.
  std::map<std::string, bool> visible_, enabled_;
  std::map<std::string, Rgb> back_;
};

// Joins the rules to a program held in memory and a recording surface. The order of the members
// counts: rules is built from the two above it and works on them, so they must be constructed
// first and destroyed last.
struct RulesFixture : ::testing::Test {
  InMemoryProgram program;
  RecordingSurface surface;
  InputWindowRules rules{program.form, surface, program.module, program.clubs};

  // Like a user's click on the check box: the value changes first, then the release runs the rule
  // that reads it.
  void Tick(bool on) {
    program.form.chk_ManuHuukou().SetValue(on ? 1 : 0);
    rules.MouseUp("chk_ManuHuukou");
  }
};

using WindowRules = RulesFixture;

TEST_F(WindowRules, ManualModeKeepsTheLeftColumnsAndOpensTheAngleEntryClosed) {
  // A choice other than kLeft, so that the last check can tell a reset by the mode from a choice
  // that was not touched.
  program.form.op_Huukou().Select(9);
  Tick(true);
  for (const char* heading : {"Label2", "Label3", "Label4", "Label5"})
    EXPECT_FALSE(surface.visible_.at(heading)) << heading;
  // Cells of columns 2 and 3 must be hidden, both option and picture. The others must have no
  // entry at all: showing them again would be a change too, so count() is asked and not at().
  for (int cell = 0; cell < grid::kCellCount; ++cell) {
    const bool right = grid::Column(static_cast<std::int16_t>(cell)) >= 2;
    for (const char* base : {"op_Huukou", "pict_Huukou"}) {
      const std::string name = ElementName(base, cell);
      if (right) {
        EXPECT_FALSE(surface.visible_.at(name)) << name;
      } else {
        EXPECT_EQ(surface.visible_.count(name), 0u) << name << " is left alone";
      }
    }
  }
  for (const char* shown : {"lab_ManHuukou", "lab_ManKakudo", "txt_InputKakudo", "lab_ManDo"})
    EXPECT_TRUE(surface.visible_.at(shown)) << shown;
  // The entry is visible but closed at first, with a grey box, because kLeft is a straight cell; a
  // thirty-degree cell has to be chosen to open it.
  for (const char* closed : {"txt_InputKakudo", "lab_ManKakudo", "lab_ManDo"})
    EXPECT_FALSE(surface.enabled_.at(closed)) << closed;
  EXPECT_EQ(surface.back_.at("txt_InputKakudo"), (Rgb{0xE0, 0xE0, 0xE0}));
  EXPECT_EQ(program.form.op_Huukou().Selected(), grid::kLeft);
}

TEST_F(WindowRules, LeavingTheModeShowsTheGridAndKeepsTheAngleEntryAsItWas) {
  Tick(true);
  rules.Click("pict_Huukou(1)");  // opens the entry
  program.form.txt_InputKakudo().SetText("25");
  // Forgets what entering the mode and opening the entry did. Without this the checks for empty
  // maps below would find those earlier changes. The rules go on writing to the same object, since
  // just its contents are replaced.
  surface = RecordingSurface();
  Tick(false);
  for (const char* hidden : {"lab_ManHuukou", "lab_ManKakudo", "txt_InputKakudo", "lab_ManDo"})
    EXPECT_FALSE(surface.visible_.at(hidden)) << hidden;
  EXPECT_TRUE(surface.visible_.at("op_Huukou(15)"));
  EXPECT_TRUE(surface.visible_.at("Label5"));
  EXPECT_TRUE(surface.enabled_.empty()) << "the angle entry keeps its enabled state";
  EXPECT_TRUE(surface.back_.empty()) << "and its colour";
  EXPECT_EQ(program.form.txt_InputKakudo().Text(), "25");
}

struct CellCase {
  const char* name;
  bool mode;
  // The prefix chooses the event: a name with "pict_" is clicked, any other is released.
  const char* control;  // released or clicked
  int opens;            // 1 opens the entry, 0 closes it, -1 leaves it alone
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

// RulesFixture is already a testing::Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CellRuleTest : public RulesFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellRuleTest, OpensClosesOrLeavesTheAngleEntry) {
  const CellCase& c = GetParam();
  if (c.mode) Tick(true);
  // Entering the mode closes the entry itself, so its record is wiped before the event under test.
  surface = RecordingSurface();
  if (std::string_view(c.control).starts_with("pict_")) {
    EXPECT_TRUE(rules.Click(c.control));
  } else {
    // The test does not choose the option first. After Tick the chosen cell is kLeft, and yet a
    // release of op_Huukou(13) must open the entry: the index in the name decides.
    rules.MouseUp(c.control);
  }
  // Left alone means no call at all, not a call that sets the same state again.
  if (c.opens < 0) {
    EXPECT_TRUE(surface.enabled_.empty());
    EXPECT_TRUE(surface.back_.empty());
    return;
  }
  // The box and its two labels open and close together, but just the box changes colour: white
  // when open, grey when closed.
  const bool open = c.opens == 1;
  EXPECT_EQ(surface.enabled_.at("txt_InputKakudo"), open);
  EXPECT_EQ(surface.enabled_.at("lab_ManKakudo"), open);
  EXPECT_EQ(surface.enabled_.at("lab_ManDo"), open);
  const Rgb back = open ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{0xE0, 0xE0, 0xE0};
  EXPECT_EQ(surface.back_.at("txt_InputKakudo"), back);
}

// Cells 4 and 8 are straight, 1 and 13 lie in the thirty-degree column and 6 in a column that the
// mode hides. With the mode off even a thirty-degree cell changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellRuleTest,
    ::testing::Values(CellCase{"straight_cell_closes", true, "op_Huukou(8)", 0},
                      CellCase{"thirty_degree_cell_opens", true, "op_Huukou(13)", 1},
                      CellCase{"thirty_degree_picture_opens", true, "pict_Huukou(1)", 1},
                      CellCase{"straight_picture_closes", true, "pict_Huukou(4)", 0},
                      CellCase{"hidden_column_leaves_it", true, "op_Huukou(6)", -1},
                      CellCase{"mode_off_leaves_it", false, "op_Huukou(1)", -1},
                      CellCase{"mode_off_picture_leaves_it", false, "pict_Huukou(5)", -1}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// The index in the brackets carries over from the label or picture to the option. Click answers
// whether the name has a rule: a plain label and an array name without an index give false, and
// the choice stays at 14.
TEST_F(WindowRules, ClicksSelectTheOptionOfTheirLabelOrPicture) {
  EXPECT_TRUE(rules.Click("lab_UpDown(1)"));
  EXPECT_EQ(program.form.op_UpDown().Selected(), 1);
  EXPECT_TRUE(rules.Click("lab_ChrDandou(2)"));
  EXPECT_EQ(program.form.op_Chr().Selected(), 2);
  EXPECT_TRUE(rules.Click("pict_Huukou(14)"));
  EXPECT_EQ(program.form.op_Huukou().Selected(), 14);
  EXPECT_FALSE(rules.Click("Label12"));
  EXPECT_FALSE(rules.Click("op_Huukou"));
  EXPECT_EQ(program.form.op_Huukou().Selected(), 14);
}

TEST_F(WindowRules, TheWindowsRequestGivesItsResultsAndTheFocusBack) {
  InMemoryInputForm& f = program.form;
  f.txt_UpDown().SetText("10");
  f.txt_ForCup().SetText("150");
  rules.GotFocus("txt_GerCarry");  // no character: the box stays as it is
  f.txt_GerCarry().SetText("180");
  // Typed just to be lost: the landing that follows must empty the box, so that the 4 alone counts
  // in the calculation.
  f.txt_Wind().SetText("7");
  rules.GotFocus("txt_Wind");
  EXPECT_EQ(f.txt_Wind().Text(), "");
  f.txt_Wind().SetText("4");
  rules.Click("pict_Huukou(1)");
  // The focus starts on the button, as after a real click, so the last check shows that the
  // request moved it.
  f.SetFocusTo("Command1");
  EXPECT_TRUE(rules.Click("Command1"));
  // The captions fit together: 150 + 9.2 for the height - 2.3 for the wind = 156.9, and 156.9 /
  // 180 = 87.17 percent of the carry.
  EXPECT_EQ(f.lab_AnserPawer().Caption(), "87.17");
  EXPECT_EQ(f.lab_AnserMass().Caption(), "5.2");
  EXPECT_EQ(f.lab_AnserLR().Caption(), "右に");
  EXPECT_EQ(f.lab_AnserWindLen().Caption(), "2.3");
  EXPECT_EQ(f.lab_AnserUpDownLen().Caption(), "-9.2");
  EXPECT_EQ(f.lab_deg().Caption(), "0.5236");
  EXPECT_EQ(f.Focus(), "txt_UpDown");
}

TEST_F(WindowRules, ClearEmptiesTheFourBoxesAndPutsTheFocusInTheHeightBox) {
  InMemoryInputForm& f = program.form;
  // All five boxes get a text, the angle box among them, so that its check shows a text kept and
  // not one that was never there.
  for (const char* box :
       {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "txt_InputKakudo"})
    f.BoxNamed(box)->SetText("12");
  f.SetFocusTo("Command3");
  EXPECT_TRUE(rules.Click("Command3"));
  for (const char* box : {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind"})
    EXPECT_EQ(f.BoxNamed(box)->Text(), "") << box;
  EXPECT_EQ(f.txt_InputKakudo().Text(), "12") << "the angle box is not cleared";
  EXPECT_EQ(f.Focus(), "txt_UpDown");
}

TEST_F(WindowRules, HeightOptionsRunTheCarryFillAndAReleaseEmptiesTheHeightBox) {
  ApplyChrSel(1, program.form, program.project);  // サファイア
  program.form.txt_UpDown().SetText("10");
  program.form.txt_ForCup().SetText("150");
  // A value that the fill must replace, so that the check does not pass on a box left as it was.
  program.form.txt_GerCarry().SetText("1");
  rules.GotFocus("op_UpDown(0)");
  EXPECT_EQ(program.form.txt_GerCarry().Text(), "157");  // サファイア's club for 150 y
  EXPECT_EQ(program.form.txt_UpDown().Text(), "10");
  // Put back to 1, since the first fill already left 157 there and the second could not be seen
  // otherwise.
  program.form.txt_GerCarry().SetText("1");
  // The release does two things where the landing did one: it empties the height box and fills the
  // carry as well.
  rules.MouseUp("op_UpDown(1)");
  EXPECT_EQ(program.form.txt_UpDown().Text(), "");
  EXPECT_EQ(program.form.txt_GerCarry().Text(), "157");
}

// One choice in the character window and the state it must leave: the stored number, the caption
// and the trajectory option.
struct ChoiceCase {
  const char* name;
  std::int16_t selected;
  std::int16_t chrSelNo;
  const char* caption;
  std::int16_t trajectory;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceTest : public RulesFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, NamesTheCharacterAndPresetsTheTrajectory) {
  const ChoiceCase& c = GetParam();
  program.form.op_Chr().Select(kLowTrajectory);
  program.form.lab_ChrSel().SetCaption("before");
  // The start values differ from what the choices that take effect must set; 3, "before" and the
  // low trajectory can therefore remain together just when nothing was changed.
  program.project.ChrSelNo = 3;
  ApplyChrSel(c.selected, program.form, program.project);
  EXPECT_EQ(program.project.ChrSelNo, c.chrSelNo);
  EXPECT_EQ(program.form.lab_ChrSel().Caption(), c.caption);
  EXPECT_EQ(program.form.op_Chr().Selected(), c.trajectory);
}

// The size of kCharacters is the first index past the list, so that row tests the upper limit
// however long the list grows. Choice 0 is valid: it empties the name but presets no trajectory,
// unlike the choices 1, 4 and 7.
INSTANTIATE_TEST_SUITE_P(
    Characters, ChoiceTest,
    ::testing::Values(ChoiceCase{"none_empties_the_name_keeps_the_class", 0, 0, "", kLowTrajectory},
                      ChoiceCase{"sapphire_high", 1, 1, "( サファイア選択中 )", kHighTrajectory},
                      ChoiceCase{"yukino_high_though_her_table_is_middle", 4, 4, "( ユキノ選択中 )",
                                 kHighTrajectory},
                      ChoiceCase{"jasmine_middle_without_a_table", 7, 7, "( ジャスミン選択中 )",
                                 kMiddleTrajectory},
                      ChoiceCase{"outside_the_list_changes_nothing",
                                 static_cast<std::int16_t>(std::size(kCharacters)), 3, "before",
                                 kLowTrajectory},
                      ChoiceCase{"negative_changes_nothing", -1, 3, "before", kLowTrajectory}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The caption is cut at its line breaks, with or without CR, and the parts are joined with a
// Japanese comma. A part loses its brackets when they enclose the whole of it: "(a)b" keeps them,
// and so does the empty pair "()". Empty lines add no comma, so breaks alone give an empty text.
TEST(WindowTexts, CaptionsAreSpokenAsOneLineWithoutTheAsidesBrackets) {
  EXPECT_EQ(SpokenCaption("計算するだべさ\r\n(ヨシコ風)"), "計算するだべさ、ヨシコ風");
  EXPECT_EQ(SpokenCaption("なにっ！クリアだと\n(ディーノ風)"), "なにっ！クリアだと、ディーノ風");
  EXPECT_EQ(SpokenCaption("閉じる"), "閉じる");
  EXPECT_EQ(SpokenCaption("()\r\n(a)b"), "()、(a)b") << "only a whole bracketed line loses them";
  EXPECT_EQ(SpokenCaption("\r\n\r\n"), "");
}

TEST(WindowTexts, TitleAndVersionBoxCarryTheVersion) {
  InMemoryApp app;
  ProjectState project;
  // Both texts read the version from the project state, so it has to be set before they are asked
  // for.
  project.VersionText = "2.0.0";
  // The spaces belong to the text: five plain ones here, and full-width ones around the colon of
  // the version message.
  EXPECT_EQ(WindowTitle(app, project), "shotcalc     Ver : 2.0.0");
  EXPECT_EQ(VersionMessage(project), "バージョン　：　2.0.0");
}

TEST(WindowTexts, TheTabOrderNamesEachFocusableControlOnce) {
  const std::vector<std::string> order = TabOrder();
  std::set<std::string> known;
  for (const layout::Control& c : layout::Controls()) known.emplace(c.name);
  // The direction options are listed in the table of cells and not among the controls, so their
  // names are built from the index.
  for (const layout::Cell& c : layout::Cells()) known.insert(ElementName("op_Huukou", c.index));
  const std::set<std::string> unique(order.begin(), order.end());
  // A set drops duplicates, so equal sizes mean that no name comes twice.
  EXPECT_EQ(unique.size(), order.size());
  for (const std::string& name : order) EXPECT_TRUE(known.count(name)) << name;
  // The 21 options are 16 direction cells, two for the height and three for the trajectory.
  EXPECT_EQ(order.size(), 30u);  // 5 boxes, 21 options, 3 buttons and the check box
  EXPECT_EQ(order.front(), "txt_UpDown");
  EXPECT_EQ(order.back(), "chk_ManuHuukou");
}

TEST(WindowTexts, TheFocusMovesOnInTheTabOrderRoundToTheFirst) {
  // Builds the question whether a control can take the focus, answering yes for the given names.
  // The inner lambda copies the set, because the parameter is gone when it is called; the views in
  // it point to string literals, which last.
  const auto only = [](std::set<std::string_view> names) {
    return [names](std::string_view name) { return names.contains(name); };
  };
  // The search begins after the named control, so the angle box finds the check box at the end of
  // the order and not txt_UpDown at its front.
  EXPECT_EQ(NextInTabOrder("txt_InputKakudo", only({"txt_UpDown", "chk_ManuHuukou"})),
            "chk_ManuHuukou");
  // The last control wraps round to the first.
  EXPECT_EQ(NextInTabOrder("chk_ManuHuukou", only({"txt_UpDown", "chk_ManuHuukou"})), "txt_UpDown");
  EXPECT_EQ(NextInTabOrder("txt_Wind", only({"txt_UpDown", "Command1"})), "Command1");
  EXPECT_EQ(NextInTabOrder("txt_Wind", only({"txt_Wind"})), "") << "not to itself";
  EXPECT_EQ(NextInTabOrder("Label10", only({"txt_UpDown"})), "") << "no control of the order";
}

}  // namespace
}  // namespace shotcalc
