// The calculate button, the message boxes around it, the version box and the clear button, on
// the real window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "pixels.h"
#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

// Six captions, as many as kOverviewResults, so a comparison with Results() covers every entry at
// once and a single caption written by a refused press makes it fail.
const std::vector<std::string> kNoResults(6, "");
// The answer for height 10, distance 150, carry 180, wind 4 and cell 1 with the other options as
// the window starts. The typed request and the refusal test both rely on it, so the inputs in both
// must stay the same.
const std::vector<std::string> kOverviewResults = {"87.17", "5.2", "右に", "2.3", "-9.2", "0.5236"};

// The one request of the program's description, from the first key to the answer.
TEST_F(WindowTest, OneRequestTypedAndClickedFromStartToAnswer) {
  ASSERT_EQ(FocusName(), "txt_UpDown");
  Type(QStringLiteral("10"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "txt_ForCup");
  Type(QStringLiteral("150"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "txt_GerCarry");
  // Checked before the carry is typed, since a value written by the auto-fill on entry would
  // otherwise mix with the typed 180.
  EXPECT_EQ(Text("txt_GerCarry"), "");  // no character chosen: the auto-fill writes nothing
  Type(QStringLiteral("180"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "txt_Wind");
  Type(QStringLiteral("4"));
  Click("op_Huukou(1)");
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 1);
  Click("Command1");

  EXPECT_EQ(Results(), kOverviewResults);
  // Magenta goes with a drift to the right; the next test holds the blue of the left.
  EXPECT_EQ(ForeColor("lab_AnserLR"), QColor(0xFF, 0x00, 0xFF));
  // A press that passes without a message moves the focus from the button to the height box, ready
  // for the next request.
  EXPECT_EQ(FocusName(), "txt_UpDown");
  EXPECT_EQ(Text("txt_UpDown"), "10");
  EXPECT_EQ(Text("txt_ForCup"), "150");
  EXPECT_EQ(Text("txt_GerCarry"), "180");
  EXPECT_EQ(Text("txt_Wind"), "4");
  EXPECT_TRUE(boxes_.Empty());

  // The window as drawn with these results, for the test that types the same request into the
  // real program with real keys (under wine, where the window's fonts are those of this test).
  if (const QString folder = qEnvironmentVariable("SHOTCALC_TEST_PICTURES"); !folder.isEmpty()) {
    // Has to come after the focus checks above, because it takes the focus away from the box they
    // name.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // no caret
    // save() returns false when the picture cannot be written, for example into a folder that does
    // not exist, and the test then fails.
    EXPECT_TRUE(Drawn(window_.get()).save(QDir(folder).filePath(QStringLiteral("request.png"))));
  }
}

TEST_F(WindowTest, DriftToTheLeftIsShownInBlue) {
  Fill("5", "140", "160", "6");
  window_->op_UpDown().Select(1);
  window_->op_Chr().Select(0);
  // Cell 9 lies eight places from the cell 1 of the request above, half of the 16 cells, and with
  // these inputs the drift falls on the other side.
  Click("op_Huukou(9)");
  Click("Command1");
  EXPECT_EQ(Text("lab_AnserLR"), "左に");
  EXPECT_EQ(ForeColor("lab_AnserLR"), QColor(0x00, 0x00, 0xFF));
}

// --- the boxes of a calculate press

struct PressCase {
  const char* name;
  // The inputs are texts, not numbers, so that a case can leave a box empty or hold a lone point.
  const char* height;
  // Index of the op_UpDown option to select, 0 or 1.
  int heightSense;
  const char* distance;
  const char* carry;
  const char* wind;
  // Read only when manual is false; a manual case clicks cell 1 whatever stands here.
  int cell;
  bool manual;        // ticked with the mouse, then cell 1 opens the angle box
  const char* angle;  // typed into the open angle box
  // In order: the text, the icon, the title, and whether the main window was visible while the box
  // was up. The window is hidden for a refusal and stays visible for a warning.
  ShownBox box;
  std::vector<std::string> results;  // after the press
};
// GoogleTest finds this by the type's namespace and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class CalculatePressTest : public WindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CalculatePressTest, ShowsItsBoxWithTheWindowHiddenOrNotAsTheBoxAsks) {
  const PressCase& c = GetParam();
  Fill(c.height, c.distance, c.carry, c.wind);
  window_->op_UpDown().Select(static_cast<std::int16_t>(c.heightSense));
  // The order matters: ticking the mode shows the angle box still greyed, the cell enables it, and
  // the click gives it the focus. Typed any earlier, the angle would not reach it.
  if (c.manual) {
    Click("chk_ManuHuukou");
    Click("op_Huukou(1)");
    Click("txt_InputKakudo");
    Type(QString::fromUtf8(c.angle));
  } else {
    Click(std::string("op_Huukou(") + std::to_string(c.cell) + ")");
  }
  Click("Command1");

  // Comparing with a list of one also fails when the press shows a second box or none.
  EXPECT_EQ(boxes_.Take(), std::vector<ShownBox>{c.box});
  EXPECT_EQ(Results(), c.results);
  // Holds after a refusal as well as after a calculation: an error flag left set would carry over
  // into the next press.
  EXPECT_EQ(window_->Calculation().InputErr, 0);
  // Shown again afterwards, in front and with the focus back.
  EXPECT_TRUE(window_->isVisible());
  // Activation arrives from the window system some time after the window is shown again, so it is
  // waited for before the active window is compared.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(QApplication::activeWindow(), window_.get());
  EXPECT_NE(QApplication::focusWidget(), nullptr);
}

const std::optional<std::string> kExeTitle = "shotcalc";
// The two angle refusals expect no title at all, which is not equal to any string, not even an
// empty one.
const std::optional<std::string> kApplicationTitle = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Refusals, CalculatePressTest,
    ::testing::Values(
        PressCase{"AllEmptyAsksForTheDistanceFirst",
                  "",
                  0,
                  "",
                  "",
                  "",
                  0,
                  false,
                  "",
                  {"カップまでの距離を入力してください。", MsgIcon::Error, kExeTitle, false},
                  kNoResults},
        PressCase{"CarryAskedBeforeHeight",
                  "",
                  0,
                  "150",
                  "",
                  "",
                  0,
                  false,
                  "",
                  {"ギアの飛距離を入力してください。", MsgIcon::Error, kExeTitle, false},
                  kNoResults},
        PressCase{"HeightWithItsHint",
                  "",
                  0,
                  "150",
                  "180",
                  "",
                  0,
                  false,
                  "",
                  {"高低差を入力してください。\r\n\r\n高低差無しならば『 0 』を入力してください。",
                   MsgIcon::Error, kExeTitle, false},
                  kNoResults},
        PressCase{"WindWithItsHint",
                  "10",
                  0,
                  "150",
                  "180",
                  "",
                  0,
                  false,
                  "",
                  {"風速を入力してください。\r\n\r\n無風ならば『 0 』を入力してください。",
                   MsgIcon::Error, kExeTitle, false},
                  kNoResults},
        PressCase{"LonePointIsNoNumber",
                  ".",
                  0,
                  "150",
                  "180",
                  "4",
                  0,
                  false,
                  "",
                  {"高低差には正しい数値を入力してください。", MsgIcon::Error, kExeTitle, false},
                  kNoResults},
        PressCase{"ManualModeWithoutAngle",
                  "10",
                  0,
                  "150",
                  "180",
                  "3",
                  0,
                  true,
                  "",
                  {"角度を入力してください。", MsgIcon::None, kApplicationTitle, false},
                  kNoResults},
        PressCase{
            "ManualModeAngleAbove90",
            "10",
            0,
            "150",
            "180",
            "3",
            0,
            true,
            "90.5",
            {"角度は0～90の範囲で入力してください。", MsgIcon::None, kApplicationTitle, false},
            kNoResults},
        PressCase{"PowerAbove100",
                  "0",
                  0,
                  "190",
                  "180",
                  "2",
                  5,
                  false,
                  "",
                  {"計算上は[ 191.15 ]ヤード以上飛ばすギアが必要です。\r\n\r\n"
                   "クラブを変更した方がいいと思います。",
                   MsgIcon::Error, kExeTitle, false},
                  kNoResults},
        // The one warning leaves the window visible, and the calculation goes on.
        PressCase{"NegativeDistanceWarnsWithTheWindowVisible",
                  "40",
                  1,
                  "10",
                  "150",
                  "3",
                  2,
                  false,
                  "",
                  {"『かっぷまでの距離』が何だか変な気がします。", MsgIcon::Error, kExeTitle, true},
                  {"-10.29", "3.2", "右に", "2.44", "23", "0.7854"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, RefusalLeavesTheEarlierResultsAndTheInputsAsTheyWere) {
  Fill("10", "150", "180", "4");
  Click("op_Huukou(1)");
  Click("Command1");
  // Without results on the screen first, the check after the refusal could not tell kept labels
  // from labels never written.
  ASSERT_EQ(Results(), kOverviewResults);
  Box("txt_Wind")->clear();
  Click("Command1");
  // Taking exactly one box shows that the second press was refused and the first one showed
  // nothing.
  ASSERT_EQ(boxes_.Take().size(), 1u);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(Results(), kOverviewResults);
  EXPECT_EQ(Text("txt_UpDown"), "10");
  EXPECT_EQ(Text("txt_ForCup"), "150");
  EXPECT_EQ(Text("txt_GerCarry"), "180");
  // The focus stays where the press left it: no calculation, no move into the height box.
  EXPECT_EQ(FocusName(), "Command1");
}

// --- the version box

TEST_F(WindowTest, VersionBoxShowsTheVersionUnderTheProgramName) {
  // The cell and the texts are set away from their starting state, so that a reset by the version
  // command would show in the checks below.
  Click("op_Huukou(3)");
  Fill("1", "2", "3", "4");
  QAction* version = window_->findChild<QAction*>(QStringLiteral("Version"));
  ASSERT_NE(version, nullptr);
  // Triggers the action directly, without opening the menu; the next test takes the way through
  // the keys.
  version->trigger();
  EXPECT_EQ(
      boxes_.Take(),
      (std::vector<ShownBox>{{"バージョン　：　2.0.0", MsgIcon::Information, kExeTitle, true}}));
  // Nothing else happens.
  EXPECT_EQ(Results(), kNoResults);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 3);
  EXPECT_EQ(Text("txt_Wind"), "4");
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(WindowTest, VersionBoxOpensFromTheMenuByItsAccessKey) {
  Press(Qt::Key_F, Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "Alt+F opens no menu";
  // The menu may open with its first item already active. Another Down would then move past the
  // version item, so the key is sent only when nothing is active.
  if (menu->activeAction() == nullptr) QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_NE(menu->activeAction(), nullptr);
  ASSERT_EQ(ToStd(menu->activeAction()->text()), "バージョン");
  QTest::keyClick(menu, Qt::Key_Return);
  const std::vector<ShownBox> shown = boxes_.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "バージョン　：　2.0.0");
}

// --- Clear

TEST_F(WindowTest, ClearEmptiesTheFourBoxesInOrderAndLeavesTheRest) {
  // Every input filled, the manual mode on with an angle, a result on the screen.
  Fill("10", "150", "180", "4");
  window_->op_UpDown().Select(1);
  window_->op_Chr().Select(2);
  Click("chk_ManuHuukou");
  Click("op_Huukou(5)");
  Click("txt_InputKakudo");
  Type(QStringLiteral("30"));
  Click("Command1");
  // No box means that the calculation passed, angle included, so there are results for the clear
  // button to leave alone.
  ASSERT_TRUE(boxes_.Empty());
  const std::vector<std::string> results = Results();
  ASSERT_NE(results, kNoResults);
  // Set directly, without choosing a character, to give the label a text that clearing must not
  // touch.
  window_->lab_ChrSel().SetCaption("( ユキノ選択中 )");

  std::vector<std::string> emptied;
  // Connected only after the boxes were filled, so the list holds just what the clear button does.
  // textChanged fires only on a real change, which is why every box needs a text beforehand. The
  // angle box is watched too, so that emptying it would show up.
  for (const char* name :
       {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind", "txt_InputKakudo"}) {
    QObject::connect(Box(name), &QLineEdit::textChanged, Box(name),
                     [&emptied, name](const QString& text) {
                       if (text.isEmpty()) emptied.emplace_back(name);
                     });
  }
  Click("Command3");

  // The order is that of the clearing, not of the loop above: distance and carry go before height.
  // A box emptied twice or a fifth name would fail here as well.
  EXPECT_EQ(emptied,
            (std::vector<std::string>{"txt_ForCup", "txt_GerCarry", "txt_UpDown", "txt_Wind"}));
  EXPECT_EQ(FocusName(), "txt_UpDown");
  // The angle survives and its box stays enabled, since the manual mode and the selected cell are
  // left as they were.
  EXPECT_EQ(Text("txt_InputKakudo"), "30");
  EXPECT_TRUE(W("txt_InputKakudo")->isEnabled());
  EXPECT_EQ(SelectedIndex("op_UpDown", 2), 1);
  EXPECT_EQ(SelectedIndex("op_Chr", 3), 2);
  EXPECT_EQ(SelectedIndex("op_Huukou", 16), 5);
  EXPECT_TRUE(Selected("chk_ManuHuukou"));
  EXPECT_EQ(Results(), results);
  EXPECT_EQ(Text("lab_ChrSel"), "( ユキノ選択中 )");
}

}  // namespace
}  // namespace shotcalc::gui_test
