// What the user's keys and clicks do to the inputs: the keystroke rule and the guard of the
// number boxes, the wind box emptied on entry, the labels that select their options, the
// height options that run the carry auto-fill, and the blank spot.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <tuple>

#include "frm_option.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// Strings, so that a failing row prints the box's name.
const std::string kNumberBoxes[] = {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind",
                                    "txt_InputKakudo"};

// A number box with the focus, ready for typing: the angle box needs the manual mode and a
// cell of the second column.
class NumberBoxTest : public WindowTest {
 protected:
  QLineEdit* FocusBox(const std::string& name) {
    if (name == "txt_InputKakudo") {
      Click("chk_ManuHuukou");
      Click("op_Huukou(1)");
    }
    // Every other box holds a point already: each box is judged on its own text.
    for (const std::string& other : kNumberBoxes) {
      if (other != name) Box(other)->setText(QStringLiteral("3.5"));
    }
    Click(name);
    if (FocusName() != name) throw std::logic_error(name + " takes no focus");
    return Box(name);
  }
};

// --- the keystroke rule

struct KeyCase {
  const char* name;
  const char* before;
  bool selectAll;
  const char* keys;  // '\b' backspace, '\r' Enter; other characters as typed
  const char* after;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeystrokeTest : public NumberBoxTest,
                      public ::testing::WithParamInterface<std::tuple<std::string, KeyCase>> {};

TEST_P(KeystrokeTest, LetsOnlyDigitsOnePointAndBackspaceThrough) {
  const auto& [boxName, c] = GetParam();
  QLineEdit* box = FocusBox(boxName);
  box->setText(QString::fromUtf8(c.before));
  if (c.selectAll) box->selectAll();
  Type(QString::fromUtf8(c.keys));
  EXPECT_EQ(ToStd(box->text()), c.after);
  EXPECT_EQ(FocusName(), boxName);
}

const KeyCase kKeyCases[] = {
    {"DigitsAndOnePoint", "", false, "1.5.", "1.5"},
    {"LettersSignsAndBlanksDropped", "", false, "a-+ 3e", "3"},
    {"CommaTypesThePoint", "", false, "12,5", "12.5"},
    {"CommaAfterAPointDropped", "1.5", false, ",", "1.5"},
    {"PointAfterACommaDropped", "", false, "1,5.", "1.5"},
    {"BackspaceDeletes", "", false, "72\b", "7"},
    {"LonePointAdmitted", "", false, ".", "."},
    {"SecondPointRefusedEvenOverASelectedPoint", "1.5", true, ".", "1.5"},
    {"DigitReplacesASelection", "1.5", true, "8", "8"},
    {"FullWidthDigitsAndPointDropped", "", false, "１２．", ""},
    {"EnterTypesNothing", "12", false, "\r", "12"},
};

INSTANTIATE_TEST_SUITE_P(EveryBox, KeystrokeTest,
                         ::testing::Combine(::testing::ValuesIn(kNumberBoxes),
                                            ::testing::ValuesIn(kKeyCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The keypad's decimal key as the platforms report it: Qt's key code and the text the
// keyboard layout gives it.
struct KeypadCase {
  const char* name;
  Qt::Key key;
  const char* text;
};
void PrintTo(const KeypadCase& c, std::ostream* os) { *os << c.name; }

class KeypadDecimalTest
    : public NumberBoxTest,
      public ::testing::WithParamInterface<std::tuple<std::string, KeypadCase>> {};

TEST_P(KeypadDecimalTest, TypesThePointUnderTheOnePointRule) {
  const auto& [boxName, c] = GetParam();
  QLineEdit* box = FocusBox(boxName);
  box->clear();
  const auto keypad = [&c] {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.key, QString::fromUtf8(c.text),
                        Qt::KeypadModifier);
  };
  Type(QStringLiteral("130"));
  keypad();
  Type(QStringLiteral("1"));
  EXPECT_EQ(ToStd(box->text()), "130.1");
  keypad();
  EXPECT_EQ(ToStd(box->text()), "130.1") << "a second point";
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, KeypadDecimalTest,
    ::testing::Combine(::testing::ValuesIn(kNumberBoxes),
                       ::testing::Values(KeypadCase{"Point", Qt::Key_Period, "."},
                                         KeypadCase{"CommaLayout", Qt::Key_Comma, ","},
                                         KeypadCase{"PointKeyTypingComma", Qt::Key_Period, ","},
                                         KeypadCase{"ArabicSeparator", Qt::Key_Comma, "\u066B"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

TEST_F(NumberBoxTest, KeypadKeysOtherThanTheDecimalKeyAreRuledByWhatTheyType) {
  QLineEdit* box = FocusBox("txt_ForCup");
  box->clear();
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Minus, QStringLiteral("-"), Qt::KeypadModifier);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Plus, QStringLiteral("+"), Qt::KeypadModifier);
  EXPECT_EQ(ToStd(box->text()), "7");
}

TEST_F(NumberBoxTest, EnterInABoxPressesNoButton) {
  Fill("10", "150", "180", "4");
  Click("txt_ForCup");
  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    Press(enter);
    EXPECT_EQ(FocusName(), "txt_ForCup");
  }
  EXPECT_EQ(Results(), std::vector<std::string>(6, ""));
  EXPECT_EQ(Text("txt_ForCup"), "150");
}

// --- text that arrives other than by typing

struct PasteCase {
  const char* name;
  const char* before;
  const char* pasted;
  const char* after;
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteTest : public NumberBoxTest,
                  public ::testing::WithParamInterface<std::tuple<std::string, PasteCase>> {};

TEST_P(PasteTest, AdmitsTextOnlyIfTheBoxStillHoldsANumber) {
  const auto& [boxName, c] = GetParam();
  QLineEdit* box = FocusBox(boxName);
  box->setText(QString::fromUtf8(c.before));
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ToStd(box->text()), c.after) << "pasted by Ctrl+V";

  // The context menu's paste and an input method's commit take the same guard.
  box->setText(QString::fromUtf8(c.before));
  box->paste();
  EXPECT_EQ(ToStd(box->text()), c.after) << "pasted from the context menu";

  box->setText(QString::fromUtf8(c.before));
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(c.pasted));
  QApplication::sendEvent(box, &commit);
  EXPECT_EQ(ToStd(box->text()), c.after) << "committed by an input method";
}

const PasteCase kPasteCases[] = {
    {"LetterDropsTheWholeText", "5", "12a", "5"},
    {"NumberAdmitted", "", "3.5", "3.5"},
    {"NumberAppended", "1", "2.5", "12.5"},
    {"SecondPointDropsTheWholeText", "1.", "5.5", "1."},
    {"SignDropsTheWholeText", "", "-3", ""},
    {"FullWidthDigitsDropped", "", "３", ""},
};

INSTANTIATE_TEST_SUITE_P(EveryBox, PasteTest,
                         ::testing::Combine(::testing::ValuesIn(kNumberBoxes),
                                            ::testing::ValuesIn(kPasteCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

TEST_F(NumberBoxTest, EveryBoxTellsTheInputMethodItTakesNoInput) {
  Click("chk_ManuHuukou");
  Click("op_Huukou(1)");
  for (const std::string& name : kNumberBoxes) {
    // The question the input method machinery asks the focused widget.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(Box(name), &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << name;
  }
}

// --- the wind box, emptied when it gets the focus

TEST_F(WindowTest, WindBoxIsEmptiedWhenTabbedInto) {
  Fill("10", "150", "180", "4");
  Click("txt_GerCarry");
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "txt_Wind");
  EXPECT_EQ(Text("txt_Wind"), "");
}

TEST_F(WindowTest, WindBoxIsEmptiedWhenBacktabbedInto) {
  Fill("10", "150", "180", "4");
  W("op_UpDown(0)")->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Backtab);
  ASSERT_EQ(FocusName(), "txt_Wind");
  EXPECT_EQ(Text("txt_Wind"), "");
}

TEST_F(WindowTest, WindBoxIsEmptiedWhenClickedInto) {
  Fill("10", "150", "180", "4");
  Click("txt_Wind");
  ASSERT_EQ(FocusName(), "txt_Wind");
  EXPECT_EQ(Text("txt_Wind"), "");
}

TEST_F(WindowTest, TypedWindStaysUntilTheBoxGetsTheFocusAgain) {
  Click("txt_Wind");
  Type(QStringLiteral("7"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Text("txt_Wind"), "7");
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Text("txt_Wind"), "");
  Type(QStringLiteral("6"));
  Click("txt_Wind");  // a click into the box that has the focus already brings no new focus
  EXPECT_EQ(Text("txt_Wind"), "6");
}

TEST_F(WindowTest, WindBoxKeepsItsTextWhenTheWindowIsActivatedAgain) {
  Click("txt_Wind");
  Type(QStringLiteral("7"));
  QWidget other;
  other.setWindowTitle(QStringLiteral("another program"));
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(FocusName(), "txt_Wind");
  EXPECT_EQ(Text("txt_Wind"), "7");
}

// --- labels that select their options

struct LabelCase {
  const char* label;
  const char* selects;  // the option selected afterwards; empty: none changes
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.label; }

class LabelClickTest : public WindowTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelClickTest, SelectsItsOptionAndNothingElse) {
  const LabelCase& c = GetParam();
  // A character is chosen: anything that ran the auto-fill would rewrite the carry and the
  // trajectory class.
  project_.ChrSelNo = 1;
  Fill("10", "150", "200", "4");
  window_->op_UpDown().Select(std::string_view(c.label) == "lab_UpDown(0)" ? 1 : 0);
  window_->op_Chr().Select(std::string_view(c.label) == "lab_ChrDandou(1)" ? 0 : 1);
  Click("txt_ForCup");
  const int upDown = SelectedIndex("op_UpDown", 2);
  const int chr = SelectedIndex("op_Chr", 3);

  Click(c.label);

  const std::string selects = c.selects;
  if (selects.empty()) {
    EXPECT_EQ(SelectedIndex("op_UpDown", 2), upDown);
    EXPECT_EQ(SelectedIndex("op_Chr", 3), chr);
  } else {
    EXPECT_TRUE(Selected(selects));
    const bool height = selects.starts_with("op_UpDown");
    EXPECT_EQ(SelectedIndex(height ? "op_Chr" : "op_UpDown", height ? 3 : 2),
              height ? chr : upDown);
  }
  EXPECT_EQ(FocusName(), "txt_ForCup");
  EXPECT_EQ(Text("txt_UpDown"), "10");
  EXPECT_EQ(Text("txt_GerCarry"), "200");
  EXPECT_EQ(Text("txt_Wind"), "4");
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelClickTest,
    ::testing::Values(LabelCase{"lab_UpDown(0)", "op_UpDown(0)"},
                      LabelCase{"lab_UpDown(1)", "op_UpDown(1)"},
                      LabelCase{"lab_ChrDandou(0)", "op_Chr(0)"},
                      LabelCase{"lab_ChrDandou(1)", "op_Chr(1)"},
                      LabelCase{"lab_ChrDandou(2)", "op_Chr(2)"},
                      // The label that names the height box for a screen reader.
                      LabelCase{"Label10", ""}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string_view(info.param.label)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      }
      return name;
    });

TEST_F(WindowTest, LabelClickedLowerSenseIsUsedByTheNextFill) {
  project_.ChrSelNo = 1;
  Fill("10", "93", "", "4");
  Click("lab_UpDown(1)");
  EXPECT_EQ(Text("txt_GerCarry"), "");
  Click("txt_GerCarry");
  EXPECT_EQ(Text("txt_GerCarry"), "93");  // under the higher sense it would be 116
}

// --- the height options run the auto-fill

struct HeightOptionCase {
  const char* name;
  int before;  // the option selected before
  const char* released;
  Qt::MouseButton button;
  int after;
  const char* carry;  // the auto-fill's carry for a distance of 93 and the sense after
  const char* focus;  // where the keyboard focus is afterwards: the right button moves none
};
void PrintTo(const HeightOptionCase& c, std::ostream* os) { *os << c.name; }

class HeightOptionTest : public WindowTest,
                         public ::testing::WithParamInterface<HeightOptionCase> {};

TEST_P(HeightOptionTest, MouseReleaseEmptiesTheHeightBoxAndFillsTheCarry) {
  const HeightOptionCase& c = GetParam();
  project_.ChrSelNo = 1;  // サファイア: 93 yards is 93 under the lower sense, 116 under the higher
  Fill("10", "93", "200", "4");
  window_->op_UpDown().Select(static_cast<std::int16_t>(c.before));
  window_->op_Chr().Select(0);
  Click("txt_ForCup");

  Click(c.released, c.button);

  EXPECT_EQ(SelectedIndex("op_UpDown", 2), c.after);
  EXPECT_EQ(Text("txt_UpDown"), "");
  EXPECT_EQ(Text("txt_GerCarry"), c.carry);
  EXPECT_EQ(SelectedIndex("op_Chr", 3), 2);  // the table's own trajectory class
  EXPECT_EQ(Text("txt_Wind"), "4");
  EXPECT_EQ(FocusName(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, HeightOptionTest,
    ::testing::Values(HeightOptionCase{"LowerClicked", 0, "op_UpDown(1)", Qt::LeftButton, 1, "93",
                                       "op_UpDown(1)"},
                      HeightOptionCase{"HigherClicked", 1, "op_UpDown(0)", Qt::LeftButton, 0, "116",
                                       "op_UpDown(0)"},
                      HeightOptionCase{"SelectedOneClickedAgain", 1, "op_UpDown(1)", Qt::LeftButton,
                                       1, "93", "op_UpDown(1)"},
                      HeightOptionCase{"RightButtonOnHigherKeepsLower", 1, "op_UpDown(0)",
                                       Qt::RightButton, 1, "93", "txt_ForCup"},
                      HeightOptionCase{"RightButtonOnLowerKeepsHigher", 0, "op_UpDown(1)",
                                       Qt::RightButton, 0, "116", "txt_ForCup"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, HeightOptionFillsTheCarryWhenTabbedInto) {
  project_.ChrSelNo = 5;  // キッド
  Fill("10", "150", "200", "4");
  Click("txt_Wind");
  Type(QStringLiteral("4"));
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "op_UpDown(0)");
  EXPECT_EQ(Text("txt_GerCarry"), "160");
  EXPECT_EQ(Text("txt_UpDown"), "10");  // only a mouse release empties the height box
}

// --- the blank spot

// Room for the platform to answer on a machine busy with every other test.
constexpr int kPlatformDeadlineMs = 30000;

// Closes each character window with its close button as soon as it is shown modally and has
// the keyboard, the earliest a user can press it, and counts them. Pressed before the
// platform has activated it, the window would take that activation after it is hidden, and
// with it the keyboard, until the main window's own activation comes after.
class CharacterWindowCloser {
 public:
  CharacterWindowCloser() {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      auto* shown = qobject_cast<frm_option*>(QApplication::activeModalWidget());
      if (shown == nullptr) return;
      if (!shownFor_.isValid()) shownFor_.start();
      if (QApplication::activeWindow() != shown) {
        if (shownFor_.elapsed() < kPlatformDeadlineMs) return;
        ADD_FAILURE() << "the character window got no keyboard within " << kPlatformDeadlineMs
                      << " ms";
      }
      shownFor_.invalidate();
      ++opened_;
      shown->Command1()->click();
    });
    timer_.start(5);
  }
  int Opened() const { return opened_; }

 private:
  QTimer timer_;
  QElapsedTimer shownFor_;
  int opened_ = 0;
};

TEST_F(WindowTest, BlankSpotOpensTheCharacterWindow) {
  ExpectOwnModalWindow();
  const CharacterWindowCloser closer;
  Click("btn_option");
  EXPECT_EQ(closer.Opened(), 1);
  Click("btn_option", Qt::RightButton);
  EXPECT_EQ(closer.Opened(), 1) << "only a click of the left button opens it";
  // The main window takes the keyboard back once the platform has activated it again.
  EXPECT_TRUE(QTest::qWaitFor([this] { return FocusName() == "txt_UpDown"; }, kPlatformDeadlineMs))
      << "the focus is on " << FocusName();
}

TEST_F(WindowTest, BlankSpotOpensByItsKeyAndByAScreenReadersPress) {
  ExpectOwnModalWindow();
  const CharacterWindowCloser closer;
  Click("txt_Wind");
  Type(QStringLiteral("4"));
  Press(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(closer.Opened(), 1);
  EXPECT_EQ(Text("txt_Wind"), "4") << "the key typed nothing";

  QAccessibleInterface* spot = QAccessible::queryAccessibleInterface(W("btn_option"));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->role(), QAccessible::Button);
  EXPECT_EQ(ToStd(spot->text(QAccessible::Name)), "キャラクター選択");
  QAccessibleActionInterface* actions = spot->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList{QKeySequence(Qt::ALT | Qt::Key_C).toString(QKeySequence::NativeText)});
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(closer.Opened(), 1)
      << "a modal window may only open once the screen reader's call returned";
  QCoreApplication::processEvents();
  EXPECT_EQ(closer.Opened(), 2);
  EXPECT_TRUE(QTest::qWaitFor([this] { return FocusName() == "txt_Wind"; }, kPlatformDeadlineMs))
      << "the focus is on " << FocusName();
}

TEST_F(WindowTest, BlankSpotIsInvisible) {
  QWidget* spot = W("btn_option");
  EXPECT_TRUE(spot->isVisible());
  EXPECT_EQ(spot->focusPolicy(), Qt::NoFocus);
  // Nothing of it is drawn: the window looks the same with it and without it.
  const QImage with = window_->grab().toImage();
  spot->hide();
  const QImage without = window_->grab().toImage();
  spot->show();
  EXPECT_EQ(with, without);
}

}  // namespace
}  // namespace shotcalc::gui_test
