// The character window: what a choice does to the main window at closing and at the next
// carry fill, its memory across openings, and the closes it refuses.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include <iterator>
#include <ostream>
#include <string>

#include "club_carry.h"
#include "frm_option.h"
#include "in_memory_form.h"
#include "widgets.h"

namespace shotcalc {
namespace {

enum Trajectory : std::int16_t { kLow = 0, kMiddle = 1, kHigh = 2 };

// The main window as the core sees it, the carry auto-fill on it, and the character window.
class CharacterWindow : public ::testing::Test {
 protected:
  CharacterWindow() : clubs(main, project), window(main, project, app, nullptr) {}

  // Clicks the name of character i, then 閉じる.
  void Choose(int i) {
    QTest::mouseClick(window.lab_chrName(i), Qt::LeftButton);
    QTest::mouseClick(window.Command1(), Qt::LeftButton);
  }
  // The carry box gets the focus: the chosen character's table is loaded and applied.
  void FillCarry() {
    main.txt_ForCup().SetText("150");
    clubs.txt_GerCarry_GotFocus();
  }

  InMemoryInputForm main;
  ProjectState project;
  InMemoryApp app;
  ClubCarry clubs;
  frm_option window;
};

struct Choice {
  int index;
  const char* label;       // lab_ChrSel after closing
  Trajectory afterClose;   // from 低 selected before
  const ClubTable* table;  // loaded at the next fill; null: the table loaded last stays
  Trajectory afterFill;
};

void PrintTo(const Choice& c, std::ostream* os) {
  *os << "ChrSelNo " << c.index << ": lab_ChrSel \"" << c.label << "\", op_Chr(" << c.afterClose
      << ") after closing, op_Chr(" << c.afterFill << ") after the next fill";
}

class EveryCharacter : public CharacterWindow, public ::testing::WithParamInterface<Choice> {};

TEST_P(EveryCharacter, ClosingPresetsTheTrajectoryAndTheNextFillLoadsTheTable) {
  const Choice& c = GetParam();
  // Sapphire first, so that a character without a table of its own shows the last one.
  window.show();
  Choose(1);
  FillCarry();
  main.op_Chr().Select(kLow);

  window.show();
  Choose(c.index);
  EXPECT_EQ(project.ChrSelNo, c.index);
  EXPECT_EQ(main.LabelNamed("lab_ChrSel")->Caption(), c.label);
  EXPECT_EQ(main.op_Chr().Selected(), c.afterClose);
  EXPECT_FALSE(window.isVisible());

  FillCarry();
  EXPECT_EQ(clubs.GerData, (c.table != nullptr ? c.table : &kTable1)->carries);
  EXPECT_EQ(main.op_Chr().Selected(), c.afterFill);
}

// One row per character of the list, in its order.
const Choice kChoices[] = {
    {0, "", kLow, nullptr, kLow},
    {1, "( サファイア選択中 )", kHigh, &kTable1, kHigh},
    {2, "( ディーノ選択中 )", kHigh, &kTable1, kHigh},
    {3, "( ティアナ選択中 )", kMiddle, &kTable3, kHigh},
    {4, "( ユキノ選択中 )", kHigh, &kTable4, kMiddle},
    {5, "( キッド選択中 )", kMiddle, &kTable5, kMiddle},
    {6, "( ユミン選択中 )", kMiddle, &kTable6, kMiddle},
    {7, "( ジャスミン選択中 )", kMiddle, nullptr, kMiddle},
};
static_assert(std::size(kChoices) == std::size(kCharacters),
              "what choosing each character of the list does, one row each");

INSTANTIATE_TEST_SUITE_P(CharacterList, EveryCharacter, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                           return "ChrSelNo" + std::to_string(info.param.index);
                         });

TEST_F(CharacterWindow, StartsWithNoneAndClosingOnNoneChangesNothing) {
  main.op_Chr().Select(kHigh);
  window.show();
  EXPECT_TRUE(window.op_ChrSel(0)->isChecked());
  QTest::mouseClick(window.Command1(), Qt::LeftButton);
  EXPECT_EQ(project.ChrSelNo, 0);
  EXPECT_EQ(main.LabelNamed("lab_ChrSel")->Caption(), "");
  EXPECT_EQ(main.op_Chr().Selected(), kHigh);
}

TEST_F(CharacterWindow, ClickingANameSelectsItsButtonWithoutTakingTheFocus) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Command1()->setFocus();
  QTest::mouseClick(window.lab_chrName(4), Qt::LeftButton);
  for (int i = 0; i < frm_option::kCharacterCount; ++i) {
    EXPECT_EQ(window.op_ChrSel(i)->isChecked(), i == 4) << i;
  }
  EXPECT_EQ(QApplication::focusWidget(), window.Command1());
}

TEST_F(CharacterWindow, EveryOpeningShowsTheChoiceMadeLast) {
  // Modal, as the main window opens it: exec() returns when 閉じる hides the window.
  QTimer::singleShot(0, &window, [this] { Choose(1); });
  window.exec();
  EXPECT_EQ(project.ChrSelNo, 1);

  bool shownAgainWithSapphire = false;
  QTimer::singleShot(0, &window, [&] {
    shownAgainWithSapphire = window.op_ChrSel(1)->isChecked() && !window.op_ChrSel(0)->isChecked();
    QTest::mouseClick(window.Command1(), Qt::LeftButton);
  });
  window.exec();
  EXPECT_TRUE(shownAgainWithSapphire);
  // Closing again applies the preset once more.
  EXPECT_EQ(main.op_Chr().Selected(), kHigh);
}

TEST_F(CharacterWindow, ReturnOnTheCloseButtonClosesAndAppliesTheChoice) {
  main.op_Chr().Select(kLow);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::mouseClick(window.lab_chrName(4), Qt::LeftButton);

  // From the option group Return presses nothing: there is no default button.
  window.op_ChrSel(4)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window.op_ChrSel(4), Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(project.ChrSelNo, 0);

  window.Command1()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window.Command1(), Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(project.ChrSelNo, 4);
  EXPECT_EQ(main.op_Chr().Selected(), kHigh);
  EXPECT_FALSE(window.Command1()->isDefault());
  EXPECT_FALSE(window.Command1()->autoDefault());
}

TEST_F(CharacterWindow, RefusesTheCloseBoxButNotASessionEnd) {
  main.op_Chr().Select(kLow);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(window.lab_chrName(2), Qt::LeftButton);

  // The close box and the system menu's close arrive from the window system, spontaneous.
  QCloseEvent closeBox;
  QSpontaneKeyEvent::setSpontaneous(&closeBox);
  // sendEvent() would clear the flag; the window system's events go through notify().
  QApplication::instance()->notify(&window, &closeBox);
  EXPECT_FALSE(closeBox.isAccepted());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(project.ChrSelNo, 0);
  EXPECT_EQ(main.op_Chr().Selected(), kLow);

  // Qt closes every window itself when the session ends, and nothing is applied then.
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(project.ChrSelNo, 0);
  EXPECT_EQ(main.op_Chr().Selected(), kLow);
}

// Escape is the close button's twin, wherever the focus is in the window: the choice is
// applied and the window hidden, every time it is pressed on a new opening.
TEST_F(CharacterWindow, EscapeClosesAsTheCloseButtonDoes) {
  main.op_Chr().Select(kLow);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::mouseClick(window.lab_chrName(2), Qt::LeftButton);
  window.op_ChrSel(2)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(project.ChrSelNo, 2);
  EXPECT_EQ(main.LabelNamed("lab_ChrSel")->Caption(), "( ディーノ選択中 )");
  EXPECT_EQ(main.op_Chr().Selected(), kHigh);

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::mouseClick(window.lab_chrName(0), Qt::LeftButton);
  window.Command1()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(project.ChrSelNo, 0);
  EXPECT_EQ(main.LabelNamed("lab_ChrSel")->Caption(), "");
}

TEST_F(CharacterWindow, EveryRowStandsInsideTheFrameAboveTheCloseButton) {
  window.show();
  const QWidget* frame = window.findChild<QWidget*>(QStringLiteral("Frame1"));
  ASSERT_NE(frame, nullptr);
  for (int i = 0; i < frm_option::kCharacterCount; ++i) {
    EXPECT_TRUE(frame->rect().contains(window.op_ChrSel(i)->geometry())) << i;
    EXPECT_TRUE(frame->rect().contains(window.lab_chrName(i)->geometry())) << i;
    EXPECT_GE(window.lab_chrName(i)->width(), window.lab_chrName(i)->sizeHint().width()) << i;
  }
  EXPECT_FALSE(frame->geometry().intersects(window.Command1()->geometry()));
  EXPECT_TRUE(window.rect().contains(window.Command1()->geometry()));
}

class TabStop : public CharacterWindow, public ::testing::WithParamInterface<int> {};

TEST_P(TabStop, TheGroupsStopIsTheSelectedCharacterThenComesTheCloseButton) {
  const int selected = GetParam();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::mouseClick(window.lab_chrName(selected), Qt::LeftButton);
  window.Command1()->setFocus(Qt::OtherFocusReason);
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(QApplication::focusWidget(), window.op_ChrSel(selected)) << key;
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(QApplication::focusWidget(), window.Command1()) << key;
  }
  // Tabbing round changed no choice.
  EXPECT_TRUE(window.op_ChrSel(selected)->isChecked());
}

// The first row, one between and the last.
INSTANTIATE_TEST_SUITE_P(Selected, TabStop,
                         ::testing::Values(0, 4, frm_option::kCharacterCount - 1),
                         [](const auto& info) { return "ChrSelNo" + std::to_string(info.param); });

TEST_F(CharacterWindow, ScreenReadersSayEachCharactersName) {
  const char* names[] = {"なし",   "サファイア", "ディーノ", "ティアナ",
                         "ユキノ", "キッド",     "ユミン",   "ジャスミン"};
  static_assert(std::size(names) == std::size(kCharacters), "one name per character");
  for (int i = 0; i < frm_option::kCharacterCount; ++i) {
    EXPECT_EQ(window.op_ChrSel(i)->accessibleName(), QString::fromUtf8(names[i])) << i;
  }
  EXPECT_EQ(window.windowTitle(), QStringLiteral("shotcalc"));
  // The three-line note is one line to a screen reader.
  const auto* note = window.findChild<QWidget*>(QStringLiteral("Label1"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->accessibleName(),
            QStringLiteral("ビッグナグナムと グラスカッターの データを読込"));
}

}  // namespace
}  // namespace shotcalc

int main(int argc, char** argv) {
  // No display needed, also when the tests are only being listed. On Windows the windows
  // platform, under wine on an X server of its own: offscreen has no fonts there.
#ifndef Q_OS_WIN
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
