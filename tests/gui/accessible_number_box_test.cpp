// A number box as a screen reader reads and edits it: every offset of the range of int, texts
// longer than the box holds, and boxes that a hand could not type into.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <climits>
#include <functional>

#include "window_fixture.h"

namespace shotcalc::gui_test {
namespace {

class NumberBoxReaderTest : public WindowTest {
 protected:
  QAccessibleInterface* Reader(std::string_view box) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(W(box));
    EXPECT_NE(found, nullptr);
    return found;
  }
  QAccessibleTextInterface* TextOf(std::string_view box) { return Reader(box)->textInterface(); }
  QAccessibleEditableTextInterface* EditOf(std::string_view box) {
    return Reader(box)->editableTextInterface();
  }
};

// What Ctrl+Right at the end of a box asks: the word there, and the sentence. Each gets an
// answer (Qt's own search for them never returns).
TEST_F(NumberBoxReaderTest, WordAndSentenceAtTheEndAnswer) {
  Box("txt_ForCup")->setText(QStringLiteral("150"));
  QAccessibleTextInterface* text = TextOf("txt_ForCup");
  ASSERT_NE(text, nullptr);
  for (const int offset : {3, -1}) {
    for (const auto unit : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
      int start = -2;
      int end = -2;
      EXPECT_EQ(ToStd(text->textAtOffset(offset, unit, &start, &end)), "") << offset;
      EXPECT_EQ(start, 3) << offset;
      EXPECT_EQ(end, 3) << offset;
    }
  }
  int start = -2;
  int end = -2;
  EXPECT_EQ(ToStd(text->textBeforeOffset(3, QAccessible::WordBoundary, &start, &end)), "150");
  EXPECT_EQ(ToStd(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end)), "150");
  EXPECT_EQ(ToStd(text->textAfterOffset(0, QAccessible::CharBoundary, &start, &end)), "5");
}

// A lone point, which the box may hold: Qt's own search for its word never returns either.
TEST_F(NumberBoxReaderTest, WordOfALonePointAnswers) {
  Click("txt_Wind");
  Type(QStringLiteral("."));
  ASSERT_EQ(Text("txt_Wind"), ".");
  int start = -2;
  int end = -2;
  EXPECT_EQ(ToStd(TextOf("txt_Wind")->textAtOffset(0, QAccessible::WordBoundary, &start, &end)),
            ".");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
}

// Offsets at the ends of the range of int, as any program on the bus may send them, are
// places in the text: before its start, or after its end.
struct OffsetCase {
  const char* name;
  std::function<void(QAccessibleInterface*)> call;
  const char* text;  // the box's text afterwards, from "150"
  int selectionStart;
  int selectionEnd;  // both 0: nothing selected
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class ExtremeOffsetTest : public NumberBoxReaderTest,
                          public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ExtremeOffsetTest, ClampsThemToTheText) {
  Click("txt_ForCup");
  Type(QStringLiteral("150"));
  Box("txt_ForCup")->deselect();
  QAccessibleInterface* box = Reader("txt_ForCup");
  GetParam().call(box);
  EXPECT_EQ(Text("txt_ForCup"), GetParam().text);
  int start = -2;
  int end = -2;
  box->textInterface()->selection(0, &start, &end);
  EXPECT_EQ(start, GetParam().selectionStart);
  EXPECT_EQ(end, GetParam().selectionEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ExtremeOffsetTest,
    ::testing::Values(
        OffsetCase{
            "SelectEverything",
            [](QAccessibleInterface* b) { b->textInterface()->setSelection(0, INT_MIN, INT_MAX); },
            "150", 0, 3},
        OffsetCase{"SelectFromTheMiddleToBeyond",
                   [](QAccessibleInterface* b) { b->textInterface()->addSelection(1, INT_MAX); },
                   "150", 1, 3},
        OffsetCase{
            "SelectBackwardsOverEverything",
            [](QAccessibleInterface* b) { b->textInterface()->setSelection(0, INT_MAX, INT_MIN); },
            "150", 0, 3},
        OffsetCase{"DeleteEverything",
                   [](QAccessibleInterface* b) {
                     b->editableTextInterface()->deleteText(INT_MIN, INT_MAX);
                   },
                   "", 0, 0},
        OffsetCase{
            "DeleteFromBeforeTheStart",
            [](QAccessibleInterface* b) { b->editableTextInterface()->deleteText(INT_MIN, 1); },
            "50", 0, 0},
        OffsetCase{"DeleteAReversedRange",
                   [](QAccessibleInterface* b) {
                     b->editableTextInterface()->deleteText(INT_MAX, INT_MIN);
                   },
                   "150", 0, 0},
        OffsetCase{"ReplaceEverything",
                   [](QAccessibleInterface* b) {
                     b->editableTextInterface()->replaceText(INT_MIN, INT_MAX, QStringLiteral("7"));
                   },
                   "7", 0, 0},
        OffsetCase{"InsertBeyondTheEnd",
                   [](QAccessibleInterface* b) {
                     b->editableTextInterface()->insertText(INT_MAX, QStringLiteral("5"));
                   },
                   "1505", 0, 0},
        OffsetCase{"InsertBeforeTheStart",
                   [](QAccessibleInterface* b) {
                     b->editableTextInterface()->insertText(INT_MIN, QStringLiteral("2"));
                   },
                   "2150", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberBoxReaderTest, ReadsAnyRangeOfTheText) {
  Box("txt_ForCup")->setText(QStringLiteral("150"));
  QAccessibleTextInterface* text = TextOf("txt_ForCup");
  EXPECT_EQ(ToStd(text->text(INT_MIN, INT_MAX)), "150");
  EXPECT_EQ(ToStd(text->text(-1, 2)), "15");
  EXPECT_EQ(ToStd(text->text(1, INT_MAX)), "50");
  EXPECT_EQ(ToStd(text->text(INT_MAX, INT_MIN)), "");
  EXPECT_EQ(ToStd(text->text(INT_MAX - 1, INT_MAX)), "");
}

// A text is taken whole or not at all: one longer than the box can hold is refused as it is,
// never cut to the box's length.
TEST_F(NumberBoxReaderTest, TextLongerThanTheBoxHoldsIsRefusedWhole) {
  QLineEdit* box = Box("txt_ForCup");
  box->setText(QStringLiteral("150"));
  const qsizetype room = box->maxLength() - 3;
  EditOf("txt_ForCup")->insertText(0, QString(room + 1, u'1'));
  EXPECT_EQ(Text("txt_ForCup"), "150");
  Reader("txt_ForCup")->setText(QAccessible::Value, QString(box->maxLength() + 1, u'2'));
  EXPECT_EQ(Text("txt_ForCup"), "150");
  EditOf("txt_ForCup")->replaceText(0, 1, QString(room + 2, u'3'));
  EXPECT_EQ(Text("txt_ForCup"), "150");
  // What just fits is taken.
  EditOf("txt_ForCup")->insertText(3, QString(room, u'4'));
  EXPECT_EQ(box->text().size(), box->maxLength());
  EXPECT_TRUE(box->text().endsWith(u'4'));
}

// The angle box, hidden while the manual mode is off and greyed while it is on with the entry
// closed, takes no text, selection, caret or focus from a screen reader; open, it does.
TEST_F(NumberBoxReaderTest, HiddenOrGreyedBoxTakesNothing) {
  Box("txt_InputKakudo")->setText(QStringLiteral("30"));
  Click("txt_UpDown");
  auto tryEverything = [this] {
    QAccessibleInterface* angle = Reader("txt_InputKakudo");
    angle->editableTextInterface()->insertText(0, QStringLiteral("4"));
    angle->editableTextInterface()->deleteText(0, 1);
    angle->setText(QAccessible::Value, QStringLiteral("45"));
    angle->textInterface()->setSelection(0, 0, 2);
    angle->textInterface()->setCursorPosition(1);
    angle->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  };
  for (const bool modeOn : {false, true}) {
    if (modeOn) Click("chk_ManuHuukou");
    ASSERT_EQ(W("txt_InputKakudo")->isVisible(), modeOn);
    ASSERT_FALSE(modeOn && W("txt_InputKakudo")->isEnabled());
    Box("txt_InputKakudo")->setCursorPosition(2);
    tryEverything();
    EXPECT_EQ(Text("txt_InputKakudo"), "30") << "mode on " << modeOn;
    EXPECT_FALSE(Box("txt_InputKakudo")->hasSelectedText()) << "mode on " << modeOn;
    EXPECT_EQ(Box("txt_InputKakudo")->cursorPosition(), 2) << "mode on " << modeOn;
    EXPECT_NE(FocusName(), "txt_InputKakudo") << "mode on " << modeOn;
  }
  Click("op_Huukou(1)");  // opens the entry
  ASSERT_TRUE(W("txt_InputKakudo")->isEnabled());
  Reader("txt_InputKakudo")->setText(QAccessible::Value, QStringLiteral("45"));
  EXPECT_EQ(Text("txt_InputKakudo"), "45");
}

}  // namespace
}  // namespace shotcalc::gui_test
