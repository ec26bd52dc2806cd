// The way the Tab key walks the window, and what a screen reader hears of its controls.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "control_table.h"
#include "widgets.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// --- focus order

class FocusOrderTest;

// One arrangement of the window and the Tab ring it must give. The stops start at the height box
// and name each stop once; the tests add the return to the start themselves, so a row must hold at
// least one stop and must not repeat the first at the end.
struct OrderCase {
  // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(FocusOrderTest&)> arrange;
  std::vector<std::string> stops;  // from the height box round to the last stop
};
// GoogleTest finds this by its argument type and prints a failing row by name instead of dumping
// the bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Each test runs the row's arrangement first and then Walk, which moves the focus itself. The
// drivers are public because the table's lambdas are not members and could not reach the protected
// fixture; the forward declaration above lets OrderCase name this class before it is defined.
class FocusOrderTest : public WindowTest, public ::testing::WithParamInterface<OrderCase> {
 public:
  // The fixture's drivers for the table's arrangements.
  void ClickControl(const char* name) { Click(name); }
  // Sets the three option groups through their own Select, with no click or key involved. The
  // arguments are plain ints so that the table can pass literals; they are narrowed to 16 bits
  // here.
  void SelectFromCode(int upDown, int chr, int cell) {
    window_->op_UpDown().Select(static_cast<std::int16_t>(upDown));
    window_->op_Chr().Select(static_cast<std::int16_t>(chr));
    window_->op_Huukou().Select(static_cast<std::int16_t>(cell));
  }

 protected:
  // Presses the key once for each expected stop and records the focus before the first press and
  // after each one. Eleven stops thus give twelve names, the last of which must be the first
  // again: a stop too many or too few shifts the list and fails the comparison.
  std::vector<std::string> Walk(Qt::Key key) {
    // The arrangement may have left the focus on whatever it clicked, so the walk puts it on the
    // height box before it starts.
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
  // For stops A, B, C the reversed list is C, B, A. Putting its last element in front gives A, C,
  // B, A: start at the height box, go backwards and come round to it.
  std::vector<std::string> expected(GetParam().stops.rbegin(), GetParam().stops.rend());
  expected.insert(expected.begin(), expected.back());
  EXPECT_EQ(Walk(Qt::Key_Backtab), expected);
}

// Arranges nothing, so this row walks the window just as the fixture's setup leaves it.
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
              // Manual mode comes first, then the cell. The angle box then joins the ring between
              // Command3 and the check box, making twelve stops instead of eleven.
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
              // Cell 9 opens the angle box, as in the row above, and cell 12 closes it again. The
              // row therefore covers a box that has been open, not one that never was.
              t.ClickControl("op_Huukou(9)");
              t.ClickControl("op_Huukou(12)");
            },
            {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "op_UpDown(0)",
             "op_Huukou(12)", "Command1", "op_Chr(1)", "Command2", "Command3", "chk_ManuHuukou"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- accessible names

std::string SpokenName(QWidget* widget) {
  // A widget without an interface yields a marker text instead of a null dereference, so the
  // comparison fails with a readable message. The interface belongs to Qt's accessibility cache
  // and is not deleted here.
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
    // The buddy is the link from the label to the box, checked apart from the spoken name because
    // either could be right without the other.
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
  // Indexed by cell. Cells 8 to 15 mirror cells 0 to 7 with right for left, except that cell 4 is
  // up and cell 12 is down.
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
  // Before a calculation there is no value, so the name is the heading alone, without a trailing
  // space.
  for (const Named& n : named) EXPECT_EQ(SpokenName(W(n.label)), n.heading) << n.label;

  // The arguments are height, distance to the cup, carry and wind, in that order. Cell 1, clicked
  // next, is the arrow 30 degrees up to the left, which is where the 0.5236 radians in the table
  // come from.
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  for (const Named& n : named) {
    EXPECT_EQ(SpokenName(W(n.label)), std::string(n.heading) + " " + n.value) << n.label;
  }
}

TEST_F(WindowTest, EveryResultIsSpokenInTheWordsOfTheHeadingShownBesideIt) {
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  const QString summary = W("txt_UpDown")->accessibleDescription();
  const QString frame = static_cast<FrameBox*>(W("Frame4"))->Caption();
  EXPECT_TRUE(summary.startsWith(frame + u'、'))
      << "the results frame shows " << ToStd(frame) << ", the summary says " << ToStd(summary);
  for (const layout::ResultHeading& h : layout::ResultHeadings()) {
    const QString shown = static_cast<QLabel*>(W(h.heading))->text();
    const QString value = static_cast<QLabel*>(W(h.result))->text();
    const QString spoken = QString::fromStdString(SpokenName(W(h.result)));
    // Stops the test here, because the next step cuts the value off by length and would cut into
    // the wrong text if the name did not end with it.
    ASSERT_TRUE(spoken.endsWith(u' ' + value))
        << h.result << " shows " << ToStd(value) << " but is spoken as " << ToStd(spoken);
    // Drops the value and the space before it: "パワー[％] 87.17" loses six characters and leaves
    // "パワー[％]".
    QString words = spoken.chopped(value.size() + 1);
    const QString aside = QString::fromUtf8(h.aside.data(), static_cast<qsizetype>(h.aside.size()));
    if (!aside.isEmpty()) {
      // The aside is the tail of the spoken name that the caption on screen need not contain. It
      // is taken off before the two are compared.
      ASSERT_TRUE(words.endsWith(aside)) << h.result << " is spoken as " << ToStd(spoken);
      words.chop(aside.size());
    }
    // Containment, not equality: the caption may show more than is spoken, but each spoken heading
    // must appear in it as one unbroken piece.
    EXPECT_TRUE(shown.contains(words))
        << "the caption shown, " << ToStd(shown) << ", and the name spoken, " << ToStd(spoken)
        << ", disagree for " << h.result;
    if (!aside.isEmpty()) continue;  // the side word is told with the drift
    // Keeps what stands before the first bracket, so "風の影響[マス]" becomes "風の影響". A heading without
    // a bracket is kept whole. The space required after it in the summary stops a longer heading
    // from matching.
    const QString said = words.section(u'[', 0, 0);
    EXPECT_TRUE(summary.contains(said + u' '))
        << "the heading shown, " << ToStd(shown) << ", is not in the summary " << ToStd(summary);
    if (h.unit.empty()) continue;
    const QString unit = static_cast<QLabel*>(W(h.unit))->text();
    // Value and unit must stand together, as in "2.3 Yard", so a unit that follows some other
    // value does not pass.
    EXPECT_TRUE(summary.contains(value + u' ' + unit))
        << "the unit shown, " << ToStd(unit) << ", does not follow " << ToStd(value)
        << " in the summary " << ToStd(summary);
  }
}

TEST_F(WindowTest, ButtonsAndCheckBoxAreNamedByTheirCaptions) {
  EXPECT_EQ(SpokenName(W("chk_ManuHuukou")), "風向角入力");
  // A two-line caption is read as one line, its aside without the brackets a reader would
  // name one by one.
  EXPECT_EQ(SpokenName(W("Command1")), "計算するだべさ、ヨシコ風");
  EXPECT_EQ(SpokenName(W("Command3")), "なにっ！クリアだと、ディーノ風");
  EXPECT_EQ(SpokenName(W("Command2")), "あ～ら、も～終了、サファイア風");
}

TEST_F(WindowTest, LabelsThatNameTheBoxesSayThePurposeAlone) {
  const std::pair<const char*, const char*> named[] = {{"Label10", "高低差"},
                                                       {"Label13", "カップまでの距離"},
                                                       {"Label15", "ギアの飛距離"},
                                                       {"Label1", "風速"},
                                                       {"lab_ManKakudo", "風向の角度"}};
  for (const auto& [label, name] : named) EXPECT_EQ(SpokenName(W(label)), name) << label;
}

TEST_F(WindowTest, OptionGroupsAreNamedForAScreenReader) {
  // The trajectory and direction options stand in frames, which are named groups.
  for (const auto& [frame, name] :
       {std::pair{"Frame3", "キャラクター弾道"}, std::pair{"Frame2", "風向"}}) {
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(W(frame));
    EXPECT_EQ(group->role(), QAccessible::Grouping) << frame;
    EXPECT_EQ(ToStd(group->text(QAccessible::Name)), name) << frame;
  }
  // The height's options have no frame of their own: the height label names their group.
  for (const char* option : {"op_UpDown(0)", "op_UpDown(1)"}) {
    // Qt returns pairs of an interface and its relation. The list is asserted not to be empty
    // before its front is read, and the object behind that first interface must be the height
    // label itself.
    const auto labels =
        QAccessible::queryAccessibleInterface(W(option))->relations(QAccessible::Label);
    ASSERT_FALSE(labels.isEmpty()) << option;
    EXPECT_EQ(labels.front().first->object(), W("Label10")) << option;
  }
}

TEST_F(WindowTest, MenuItemsAreNamedWithoutTheirAccessKeysWhichAreTheirKeyBindings) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window_->menuBar());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->childCount(), 1);
  QAccessibleInterface* menu = bar->child(0);
  EXPECT_EQ(ToStd(menu->text(QAccessible::Name)), "メニュー");
  // Takes the platform's own spelling of the Alt prefix, so the expected binding is not tied to
  // one wording of the key.
  const QString alt = QKeySequence(Qt::ALT).toString(QKeySequence::NativeText);
  EXPECT_EQ(
      menu->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::showMenuAction()),
      QStringList{alt + u'F'});
  // The entry in the menu bar has the popup as its child, and the popup holds the entries: an
  // item, a separator and an item.
  QAccessibleInterface* items = menu->child(0);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->childCount(), 3);
  EXPECT_EQ(ToStd(items->child(0)->text(QAccessible::Name)), "バージョン");
  EXPECT_EQ(items->child(1)->role(), QAccessible::Separator);
  QAccessibleInterface* quit = items->child(2);
  EXPECT_EQ(ToStd(quit->text(QAccessible::Name)), "終了");
  // Inside the open menu the access key works alone, so the binding is a bare X with no Alt before
  // it.
  EXPECT_EQ(
      quit->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
      QStringList{QStringLiteral("X")});
}

// --- what a screen reader reads of the number boxes

TEST_F(WindowTest, NumberBoxTextIsOneRunOfAttributes) {
  Box("txt_ForCup")->setText(QStringLiteral("150"));
  QAccessibleTextInterface* text =
      QAccessible::queryAccessibleInterface(W("txt_ForCup"))->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(ToStd(text->text(0, text->characterCount())), "150");
  // Offset 3 is the cursor position behind the last digit of "150". It too must report the one run
  // from 0 to 3.
  for (int offset = 0; offset <= 3; ++offset) {
    // Starts from a value that no expectation accepts, so an output left unset fails the test.
    int start = -2;
    int end = -2;
    text->attributes(offset, &start, &end);
    EXPECT_EQ(start, 0) << offset;
    EXPECT_EQ(end, 3) << offset;
  }
}

TEST_F(WindowTest, TextFromAScreenReaderIsTakenOnlyInTheFormTheKeysCouldType) {
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(W("txt_ForCup"));
  QAccessibleEditableTextInterface* editable = box->editableTextInterface();
  ASSERT_NE(editable, nullptr);
  editable->insertText(0, QStringLiteral("150"));
  EXPECT_EQ(Text("txt_ForCup"), "150");
  // Each text is put in after the first digit. The last would give "1.5.50", with two points. A
  // refused text is dropped whole: the box keeps "150" and does not take the admissible characters
  // out of it.
  for (const char* refused : {"-", "1e3", "x", ".5."}) {
    editable->insertText(1, QString::fromUtf8(refused));
    EXPECT_EQ(Text("txt_ForCup"), "150") << refused;
  }
  box->setText(QAccessible::Value, QStringLiteral("abc"));
  EXPECT_EQ(Text("txt_ForCup"), "150");
  // Replaces all three characters at once. The result holds a single point, so it is admitted.
  editable->replaceText(0, 3, QStringLiteral("12.5"));
  EXPECT_EQ(Text("txt_ForCup"), "12.5");
}

TEST_F(WindowTest, TypingOverATabbedIntoBoxReplacesItsText) {
  Fill("10", "150", "180", "4");
  Click("txt_UpDown");
  // No turn of the event loop between the keys: the box selects its text before the first.
  QTest::keyClick(W("txt_UpDown"), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "txt_ForCup");
  // The first key replaces the selected "150" and the other two append, giving "1", "12" and
  // "120".
  for (const char key : {'1', '2', '0'}) QTest::keyClick(W("txt_ForCup"), key);
  EXPECT_EQ(Text("txt_ForCup"), "120");
}

// --- the results, told as the focus lands back in the height box

TEST_F(WindowTest, HeightBoxDescribesTheResultsAfterACalculationUntilItsTextChanges) {
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  ASSERT_EQ(FocusName(), "txt_UpDown");
  // The side word and the drift are told as one item, "右に 5.2 マス移動", though the window shows them
  // in two labels.
  EXPECT_EQ(ToStd(W("txt_UpDown")->accessibleDescription()),
            "計算結果、パワー 87.17 ％、風の影響 右に 5.2 マス移動、風による増減 2.3 Yard、"
            "高低差による増減 -9.2 Yard、ラジアン 0.5236");
  // The calculation left the focus in the height box, so this key goes there and changes its text,
  // which empties the description.
  Type(QStringLiteral("5"));
  EXPECT_EQ(ToStd(W("txt_UpDown")->accessibleDescription()), "");
}

TEST_F(WindowTest, ARefusedCalculationLeavesNoResultsToTell) {
  Fill("10", "150", "180", "4");
  // This first calculation succeeds and gives the height box a description, so that the empty one
  // expected at the end is a change.
  Click("Command1");
  Fill("", "150", "180", "4");
  Click("Command1");
  // One message box over both calculations: the complete input raised none, and the empty height
  // raised exactly one.
  ASSERT_EQ(boxes_.Take().size(), 1U);
  EXPECT_EQ(ToStd(W("txt_UpDown")->accessibleDescription()), "");
}
}  // namespace
}  // namespace shotcalc::gui_test
