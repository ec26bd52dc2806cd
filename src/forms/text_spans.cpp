#include "text_spans.h"

#include <QTextBoundaryFinder>
#include <optional>

namespace shotcalc {

namespace {

// Words and sentences are the runs between the boundaries that start or end an item; between
// two such runs there may be boundaries of no item (before and after a point, for one).
constexpr QTextBoundaryFinder::BoundaryReasons kItemEdges =
    QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;

std::optional<QTextBoundaryFinder::BoundaryType> FinderType(QAccessible::TextBoundaryType unit) {
  switch (unit) {
    case QAccessible::CharBoundary:
      return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
      return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
      return QTextBoundaryFinder::Sentence;
    default:
      return std::nullopt;  // a line, a paragraph or the whole text: one line here
  }
}

// The offset within the text, -1 meaning its end; nothing for an offset outside it.
std::optional<qsizetype> Within(const QString& text, int offset) {
  const qsizetype at = offset == -1 ? text.size() : offset;
  if (text.isEmpty() || at < 0 || at > text.size()) return std::nullopt;
  return at;
}

TextSpan Span(qsizetype start, qsizetype end) {
  return {static_cast<int>(start), static_cast<int>(end)};
}

// Steps from boundary to boundary. Every step moves at least one position and stops at the
// ends of the text, so a walk over n characters takes at most n steps.
class Boundaries {
 public:
  Boundaries(QTextBoundaryFinder::BoundaryType type, const QString& text)
      : finder_(type, text), size_(text.size()) {}

  // The item edge at pos or the nearest before it, or the start of the text.
  qsizetype EdgeAtOrBefore(qsizetype pos) {
    while (pos > 0 && !IsEdge(pos)) pos = Previous(pos);
    return pos;
  }
  // The first item edge after pos (pos before the end), or the end of the text.
  qsizetype EdgeAfter(qsizetype pos) {
    do {
      pos = Next(pos);
    } while (pos < size_ && !IsEdge(pos));
    return pos;
  }
  qsizetype Previous(qsizetype pos) {
    finder_.setPosition(pos);
    const qsizetype found = finder_.toPreviousBoundary();
    return found < 0 ? 0 : found;
  }

 private:
  bool IsEdge(qsizetype pos) {
    finder_.setPosition(pos);
    return (finder_.boundaryReasons() & kItemEdges) != 0;
  }
  qsizetype Next(qsizetype pos) {
    finder_.setPosition(pos);
    const qsizetype found = finder_.toNextBoundary();
    return found < 0 ? size_ : found;
  }

  QTextBoundaryFinder finder_;
  qsizetype size_;
};

}  // namespace

TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  const std::optional<qsizetype> at = Within(text, offset);
  if (!at) return {};
  const auto type = FinderType(unit);
  if (!type) return Span(0, text.size());
  if (*at == text.size()) {
    // No character stands at the end. A word or a sentence that ends there has ended: what
    // stands at the end is nothing, there.
    return unit == QAccessible::CharBoundary ? TextSpan{} : Span(*at, *at);
  }
  Boundaries boundaries(*type, text);
  const qsizetype start = boundaries.EdgeAtOrBefore(*at);
  return Span(start, boundaries.EdgeAfter(start));
}

TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  const std::optional<qsizetype> at = Within(text, offset);
  const auto type = FinderType(unit);
  if (!at || *at == 0 || !type) return {};  // one line has no line before it
  Boundaries boundaries(*type, text);
  const qsizetype end = boundaries.EdgeAtOrBefore(*at);
  if (end == 0) return {};
  return Span(boundaries.EdgeAtOrBefore(boundaries.Previous(end)), end);
}

TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType unit) {
  const std::optional<qsizetype> at = Within(text, offset);
  const auto type = FinderType(unit);
  if (!at || *at == text.size() || !type) return {};  // nor a line after it
  Boundaries boundaries(*type, text);
  const qsizetype start = boundaries.EdgeAfter(*at);
  if (start == text.size()) return {};
  const qsizetype end = boundaries.EdgeAfter(start);
  return end == start ? TextSpan{} : Span(start, end);
}

QString TakeSpan(const QString& text, TextSpan span, int* start, int* end) {
  *start = span.start;
  *end = span.end;
  if (span.start < 0) return {};
  return text.mid(span.start, span.end - span.start);
}

}  // namespace shotcalc
