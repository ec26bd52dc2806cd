// The pieces of a one-line text that a screen reader reads by: the character, word, sentence or
// line at, before or after an offset. Each answer takes at most one step per boundary of the
// text, whatever the offset: -1 stands for the end, and an offset outside the text has no piece.
#pragma once

#include <QAccessible>
#include <QString>

namespace shotcalc {

struct TextSpan {
  int start = -1;  // -1 and -1: there is no such piece
  int end = -1;
  bool operator==(const TextSpan&) const = default;
};

TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType unit);
TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType unit);
TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType unit);

// The text of the span, empty for none; start and end as a screen reader is told them.
QString TakeSpan(const QString& text, TextSpan span, int* start, int* end);

}  // namespace shotcalc
