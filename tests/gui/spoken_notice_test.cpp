// What a screen reader is told of the changes a key makes away from the focus: the manual
// mode's grid, the angle box, the carry fill and its trajectory class, the cleared boxes, the
// emptied wind box and the character window's preset; and that the window looks the same.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frm_option.h"
#include "qt_controls.h"
#include "spoken_notice.h"
#include "widgets.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

const char* const kModeOn =
    "風向角入力 オン、角度を入力。風向は真風と30度の8マス。角度の入力欄は30度の列を選ぶと使えます";
const char* const kModeOnToLeft =
    "風向角入力 オン、角度を入力。風向は真風と30度の8マス、選択は左に。"
    "角度の入力欄は30度の列を選ぶと使えます";
const char* const kCleared = "高低差、カップまでの距離、ギアの飛距離、風速を空にしました";

using Said = std::vector<std::string>;

class NoticeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QObject::connect(&window_->Notice(), &SpokenNotice::said, &window_->Notice(),
                     [this](const QString& notice) { said_.push_back(ToStd(notice)); });
  }

  // What was said since the last call, once the event loop has turned.
  Said Heard() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Said heard;
    heard.swap(said_);
    return heard;
  }

  void FocusByTab(std::string_view name) { W(name)->setFocus(Qt::TabFocusReason); }

 private:
  Said said_;
};

// --- the manual wind-angle mode

TEST_F(NoticeTest, TickingWithTheSpaceBarTellsTheCellsLeftAndTheSelectionMovedToTheLeft) {
  Click("op_Huukou(7)");
  FocusByTab("chk_ManuHuukou");
  ASSERT_EQ(Heard(), Said{});
  Press(Qt::Key_Space);
  EXPECT_EQ(Heard(), Said{kModeOnToLeft});
  Press(Qt::Key_Space);
  EXPECT_EQ(Heard(), Said{"風向角入力 オフ、風向は16マス"}) << "the selection was left already";
}

TEST_F(NoticeTest, TickingWithTheMouseOnTheLeftCellSaysNoMove) {
  Click("chk_ManuHuukou");
  EXPECT_EQ(Heard(), Said{kModeOn});
  Click("op_Huukou(5)");
  EXPECT_EQ(Heard(), Said{"角度の入力欄 使用可"});
  Click("chk_ManuHuukou");
  EXPECT_EQ(Heard(), Said{"風向角入力 オフ、風向は16マス、選択は左に"});
}

TEST_F(NoticeTest, ArrowKeysTellTheAngleBoxOpeningAndClosingOnlyWhenItDoes) {
  Click("chk_ManuHuukou");
  Heard();
  FocusByTab("op_Huukou(0)");
  Press(Qt::Key_Right);  // to cell 1, the 30-degree column
  ASSERT_TRUE(Selected("op_Huukou(1)"));
  EXPECT_EQ(Heard(), Said{"角度の入力欄 使用可"});
  Press(Qt::Key_Down);  // to cell 5, the same column
  ASSERT_TRUE(Selected("op_Huukou(5)"));
  EXPECT_EQ(Heard(), Said{});
  Press(Qt::Key_Left);  // to cell 4, a straight arrow
  ASSERT_TRUE(Selected("op_Huukou(4)"));
  EXPECT_EQ(Heard(), Said{"角度の入力欄 使用不可"});
}

TEST_F(NoticeTest, InTheModeTheThirtyDegreeCellsAreNamedForTheTypedAngle) {
  const std::vector<std::pair<int, std::string>> column = {
      {1, "左上"}, {5, "左下"}, {9, "右上"}, {13, "右下"}};
  Click("chk_ManuHuukou");
  for (const auto& [cell, direction] : column) {
    for (const char* kind : {"op_Huukou", "pict_Huukou"}) {
      EXPECT_EQ(ToStd(W(ElementName(kind, cell))->accessibleName()), direction + "、角度は入力値")
          << kind << cell;
    }
  }
  EXPECT_EQ(ToStd(W("op_Huukou(0)")->accessibleName()), "左") << "a straight arrow stays";
  Click("chk_ManuHuukou");
  for (const auto& [cell, direction] : column) {
    EXPECT_EQ(ToStd(W(ElementName("op_Huukou", cell))->accessibleName()), direction + "30度");
  }
}

TEST_F(NoticeTest, TheAngleTheCheckWritesWithoutWindIsTold) {
  Fill("10", "150", "180", "0");
  Click("chk_ManuHuukou");
  Click("op_Huukou(1)");
  Heard();
  Click("Command1");
  ASSERT_EQ(Text("txt_InputKakudo"), "0");
  EXPECT_EQ(Heard(), Said{"風向の角度 0 に変更"});
}

// --- the clear button and the wind box

TEST_F(NoticeTest, ClearTellsTheEmptiedBoxesAndWhetherTheLastResultsStay) {
  Fill("10", "150", "180", "4");
  Click("Command3");
  EXPECT_EQ(Heard(), Said{kCleared}) << "no results yet";
  Fill("10", "150", "180", "4");
  Click("Command1");
  ASSERT_FALSE(Text("lab_AnserPawer").empty());
  Heard();
  Click("Command3");
  EXPECT_EQ(Heard(), Said{std::string(kCleared) + "。計算結果は前回のまま"});
}

TEST_F(NoticeTest, TheWindBoxTellsTheValueItEmptiedOnEntry) {
  Fill("10", "150", "180", "4");
  FocusByTab("txt_GerCarry");
  Heard();
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "txt_Wind");
  EXPECT_EQ(Text("txt_Wind"), "");
  EXPECT_EQ(Heard(), Said{"風速 4 を消去"});
  Press(Qt::Key_Backtab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Heard(), Said{}) << "an empty box loses nothing";
}

// --- the carry fill

TEST_F(NoticeTest, TheFillTellsTheNewCarryAndTrajectoryWhereverTheFocusLands) {
  project_.ChrSelNo = 1;  // サファイア: table 1, 高
  Fill("10", "150", "180", "4");
  FocusByTab("txt_ForCup");
  Press(Qt::Key_Tab);
  ASSERT_EQ(Text("txt_GerCarry"), "157");
  EXPECT_EQ(Heard(), Said{"ギアの飛距離 157 に変更。キャラクター弾道 高 に変更"});
  Press(Qt::Key_Backtab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Heard(), Said{}) << "a fill that changes nothing says nothing";

  // The height option, a stop away from the carry box.
  Box("txt_GerCarry")->setText(QStringLiteral("200"));
  FocusByTab("txt_Wind");
  Heard();
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "op_UpDown(0)");
  EXPECT_EQ(Heard(), Said{"ギアの飛距離 157 に変更"});
}

// The press gives the option the focus, which fills the carry box; the release then empties
// the height box and fills again, which changes nothing more.
TEST_F(NoticeTest, AClickOnAHeightOptionTellsTheFillThenTheEmptiedHeightBox) {
  project_.ChrSelNo = 1;
  Fill("10", "150", "180", "4");
  Click("op_UpDown(1)");
  ASSERT_EQ(Text("txt_UpDown"), "");
  EXPECT_EQ(Heard(), Said{"ギアの飛距離 157 に変更。キャラクター弾道 高 に変更。高低差 10 を消去"});
}

// --- the character window

struct Closing {
  const char* name;
  int character;
  bool escape;  // closed with Escape, else with 閉じる
  const char* heard;
};
void PrintTo(const Closing& c, std::ostream* os) { *os << c.name; }

class CharacterWindowNotice : public NoticeTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(CharacterWindowNotice, ClosingTellsTheTrajectoryItSelectedAndTheFocusComesBack) {
  const Closing& c = GetParam();
  ExpectOwnModalWindow();
  FocusByTab("txt_ForCup");
  QTimer::singleShot(0, window_.get(), [&c] {
    auto* options = qobject_cast<frm_option*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    QTest::mouseClick(options->lab_chrName(c.character), Qt::LeftButton);
    if (c.escape) {
      QTest::keyClick(options, Qt::Key_Escape);
    } else {
      QTest::mouseClick(options->Command1(), Qt::LeftButton);
    }
    if (options->isVisible()) {
      ADD_FAILURE() << "the character window stayed open";
      options->done(0);
    }
  });
  Click("btn_option");
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(Heard(), c.heard[0] == '\0' ? Said{} : Said{c.heard});
  EXPECT_EQ(FocusName(), "txt_ForCup");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CharacterWindowNotice,
    ::testing::Values(Closing{"Sapphire", 1, false, "キャラクター弾道 高 に変更"},
                      Closing{"SapphireByEscape", 1, true, "キャラクター弾道 高 に変更"},
                      Closing{"KidKeepsTheMiddle", 5, false, ""},
                      Closing{"NoneByEscape", 0, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the notice itself

TEST_F(NoticeTest, TheNoticeDrawsNothingTakesNoInputAndIsSaidOnceAfterTheKey) {
  const QImage before = window_->grab().toImage();
  SpokenNotice& notice = window_->Notice();
  notice.Tell(QStringLiteral("一"));
  notice.Tell(QStringLiteral("二"));
  EXPECT_EQ(ToStd(notice.Said()), "") << "said only once the event loop turns";
  EXPECT_EQ(Heard(), Said{"一。二"});
  EXPECT_EQ(ToStd(notice.Said()), "一。二");
  EXPECT_TRUE(notice.isVisible());
  EXPECT_EQ(notice.focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(notice.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(window_->grab().toImage(), before);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&notice);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Notification);
  EXPECT_EQ(ToStd(reader->text(QAccessible::Name)), "一。二");

  // Hidden with the window, it is not shown, and so not said again, when the window comes back.
  window_->hide();
  window_->show();
  EXPECT_FALSE(notice.isVisible());
}

// --- message boxes and the selection a screen reader knows

struct Kind {
  const char* name;
  MsgIcon icon;
  bool windowShown;
  const char* kind;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class MessageKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(MessageKindTest, EachBoxIsNamedByItsKind) {
  const Kind& k = GetParam();
  EXPECT_EQ(ToStd(MessageKind(k.icon, k.windowShown)), k.kind);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageKindTest,
                         ::testing::Values(Kind{"Refusal", MsgIcon::Error, false, "エラー"},
                                           Kind{"AngleRefusal", MsgIcon::None, false, "エラー"},
                                           Kind{"Warning", MsgIcon::Error, true, "警告"},
                                           Kind{"Version", MsgIcon::Information, true, "情報"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoticeTest, ABoxLeftKeepsTheSelectionAScreenReaderKnowsThoughItShowsNone) {
  auto* height = qobject_cast<NumberBox*>(W("txt_UpDown"));
  ASSERT_NE(height, nullptr);
  height->setText(QStringLiteral("10"));
  FocusByTab("txt_UpDown");
  Press(Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(height->hasSelectedText());
  EXPECT_EQ(height->SelectionForReader(), std::make_pair(0, 2));
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "txt_ForCup");
  EXPECT_FALSE(height->hasSelectedText()) << "nothing is shown selected in the box left";
  EXPECT_EQ(height->SelectionForReader(), std::make_pair(0, 2));
  // Back in the box the reader hears of its own selection again.
  Click("txt_UpDown");
  EXPECT_FALSE(height->hasSelectedText());
  EXPECT_EQ(height->SelectionForReader(), std::make_pair(0, 0));
}

}  // namespace
}  // namespace shotcalc::gui_test
