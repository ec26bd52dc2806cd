// The characters, words, sentences and lines a screen reader reads a number box by.
#include "text_spans.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace shotcalc {
namespace {

enum class Where { At, Before, After };

// Lets the table and the sweep pick the direction as data. Each enumerator returns inside the
// switch, so the last line serves only a value outside the enum.
TextSpan Find(Where where, const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  switch (where) {
    case Where::At:
      return SpanAt(text, offset, unit);
    case Where::Before:
      return SpanBefore(text, offset, unit);
    case Where::After:
      return SpanAfter(text, offset, unit);
  }
  return {};
}

// One question with its full answer: piece is the text expected back and span the half-open range
// it stands at, so the character at offset 2 of "12.5" is "." at {2, 3}. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits or underscores.
struct SpanCase {
  const char* name;
  const char* text;
  Where where;
  QAccessible::TextBoundaryType unit;
  int offset;
  const char* piece;
  TextSpan span;
};
// Without this overload GoogleTest would print a failing case as the raw bytes of the struct.
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class SpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanTest, FindsThePieceAndWhereItStands) {
  const SpanCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  const TextSpan span = Find(c.where, text, c.offset, c.unit);
  // Both start at -2, which is no offset in a text, so that an output TakeSpan leaves unwritten
  // does not pass for a real position.
  int start = -2;
  int end = -2;
  const QString piece = TakeSpan(text, span, &start, &end);
  EXPECT_EQ(piece.toStdString(), c.piece);
  EXPECT_EQ(start, c.span.start);
  EXPECT_EQ(end, c.span.end);
}

constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;
constexpr auto kLine = QAccessible::LineBoundary;
// Stands for no piece at all, unlike a zero-length span such as {3, 3}, which still names a
// position.
constexpr TextSpan kNone{};

// An offset of -1 means the end of the text: in "150" it gives the same empty word {3, 3} as
// offset 3, and the character before it is "0" at {2, 3}. A point between digits belongs to their
// word, so "12.5" is one word, while "12." splits into "12" and ".".
INSTANTIATE_TEST_SUITE_P(
    Pieces, SpanTest,
    ::testing::Values(
        // At the end of the text, where a word or a sentence has ended (Ctrl+Right lands there).
        SpanCase{"WordAtTheEnd", "150", Where::At, kWord, 3, "", {3, 3}},
        SpanCase{"WordAtMinusOneIsAtTheEnd", "150", Where::At, kWord, -1, "", {3, 3}},
        SpanCase{"SentenceAtTheEnd", "12.5", Where::At, kSentence, 4, "", {4, 4}},
        SpanCase{"CharacterAtTheEndIsNone", "150", Where::At, kChar, 3, "", kNone},
        SpanCase{"LonePointAsAWord", ".", Where::At, kWord, 0, ".", {0, 1}},
        SpanCase{"WordWithItsPoint", "12.5", Where::At, kWord, 2, "12.5", {0, 4}},
        SpanCase{"PointAfterTheDigits", "12.", Where::At, kWord, 2, ".", {2, 3}},
        SpanCase{"CharacterInside", "12.5", Where::At, kChar, 2, ".", {2, 3}},
        SpanCase{"LineAtTheEnd", "150", Where::At, kLine, 3, "150", {0, 3}},
        SpanCase{"WholeText", "150", Where::At, QAccessible::NoBoundary, 1, "150", {0, 3}},
        SpanCase{"WordBeforeTheEnd", "150", Where::Before, kWord, 3, "150", {0, 3}},
        SpanCase{"WordBeforeMinusOne", "12.", Where::Before, kWord, -1, "12", {0, 2}},
        SpanCase{"CharacterBeforeMinusOne", "150", Where::Before, kChar, -1, "0", {2, 3}},
        SpanCase{"NoWordBeforeTheStart", "150", Where::Before, kWord, 0, "", kNone},
        SpanCase{"NoLineBeforeTheOnlyLine", "150", Where::Before, kLine, 2, "", kNone},
        SpanCase{"PointAfterAWord", "12.", Where::After, kWord, 0, ".", {2, 3}},
        SpanCase{"CharacterAfter", "12.5", Where::After, kChar, 1, ".", {2, 3}},
        SpanCase{"NoWordAfterTheLast", "150", Where::After, kWord, 1, "", kNone},
        SpanCase{"NoSentenceAfterTheEnd", "150", Where::After, kSentence, -1, "", kNone},
        // Offsets outside the text have no piece.
        SpanCase{"PastTheEnd", "150", Where::At, kWord, 4, "", kNone},
        SpanCase{"LargestOffset", "150", Where::At, kSentence, INT_MAX, "", kNone},
        SpanCase{"SmallestOffset", "150", Where::Before, kWord, INT_MIN, "", kNone},
        SpanCase{"LargestOffsetAfter", "150", Where::After, kChar, INT_MAX, "", kNone},
        SpanCase{"EmptyText", "", Where::At, kLine, 0, "", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Every question about every text a box can hold stays within the text, and a piece at an
// offset inside the text contains that offset.
TEST(SpanSweep, EveryAnswerLiesWithinTheText) {
  const std::vector<QString> texts = {QStringLiteral("150"), QStringLiteral("12.5"),
                                      QStringLiteral("."),   QStringLiteral("12."),
                                      QStringLiteral(".5"),  QString(),
                                      QString(300, u'9')};
  for (const QString& text : texts) {
    // The extremes and their neighbours would show up arithmetic such as offset + 1 or offset - 1
    // that leaves the range of an int.
    std::vector<int> offsets = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};
    // Runs past both ends of the text: for "150" the offsets are -3 to 6, and for the empty text
    // -3 to 3.
    for (int offset = -3; offset <= static_cast<int>(text.size()) + 3; ++offset) {
      offsets.push_back(offset);
    }
    for (const auto unit : {kChar, kWord, kSentence, QAccessible::ParagraphBoundary, kLine,
                            QAccessible::NoBoundary}) {
      for (const Where where : {Where::At, Where::Before, Where::After}) {
        for (const int offset : offsets) {
          const TextSpan span = Find(where, text, offset, unit);
          const std::string what = text.toStdString() + " unit " + std::to_string(unit) +
                                   " where " + std::to_string(static_cast<int>(where)) +
                                   " offset " + std::to_string(offset);
          // No piece is an allowed answer here; the table above settles where one must be found.
          if (span == kNone) continue;
          EXPECT_LE(0, span.start) << what;
          EXPECT_LE(span.start, span.end) << what;
          EXPECT_LE(span.end, text.size()) << what;
          // The end is left out because the span there may be empty, as {3, 3} is for "150", and
          // so contains no offset. Negative offsets are left out too, as -1 stands for the end.
          if (where == Where::At && offset >= 0 && offset < text.size()) {
            EXPECT_LE(span.start, offset) << what;
            EXPECT_LT(offset, span.end) << what;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace shotcalc
