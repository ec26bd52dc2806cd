/*
 * Turns a result label's name into the words a screen reader says for it. The name picks a
 * ResultHeading row, the row names the heading or unit control, and CaptionOf fetches that
 * control's text, which is then trimmed. A name with no row ends as an empty string.
 */
#include "result_headings.h"

#include <array>

#include "control_table.h"

namespace shotcalc::layout {

namespace {

const ResultHeading* HeadingOf(std::string_view result) {
  for (const ResultHeading& h : ResultHeadings()) {
    if (h.result == result) return &h;
  }
  return nullptr;
}

// The caption without what only the eye needs: a leading bullet, a trailing colon and the
// blanks beside them.
std::string Words(std::string_view caption) {
  constexpr std::array<std::string_view, 2> kLeading = {"・", " "};
  constexpr std::array<std::string_view, 2> kTrailing = {"：", " "};
  // One pass can uncover a mark already tried, so passes repeat until none cuts: "パワー： " loses its
  // blank first and its colon on the second pass.
  for (bool cut = true; cut;) {
    cut = false;
    for (std::string_view mark : kLeading) {
      if (caption.starts_with(mark)) caption.remove_prefix(mark.size()), cut = true;
    }
    for (std::string_view mark : kTrailing) {
      if (caption.ends_with(mark)) caption.remove_suffix(mark.size()), cut = true;
    }
  }
  return std::string(caption);
}

// The words without a bracketed part at their end: "パワー[％]" is "パワー".
std::string WithoutBrackets(const std::string& words) {
  if (!words.ends_with("]")) return words;
  // The last "[" opens the part to drop; without one the words stay whole.
  const std::size_t open = words.rfind('[');
  return open == std::string::npos ? words : words.substr(0, open);
}

}  // namespace

std::string CaptionOf(std::string_view control) {
  const Control* c = ControlNamed(control);
  return c == nullptr ? std::string() : std::string(c->text);
}

std::string SpokenHeading(std::string_view result) {
  const ResultHeading* h = HeadingOf(result);
  if (h == nullptr) return {};
  const std::string words = Words(CaptionOf(h->heading));
  // The aside takes the place of the bracketed part and is joined without a blank.
  return h->aside.empty() ? words : WithoutBrackets(words) + std::string(h->aside);
}

std::string SummaryHeading(std::string_view result) {
  const ResultHeading* h = HeadingOf(result);
  return h == nullptr ? std::string() : WithoutBrackets(Words(CaptionOf(h->heading)));
}

std::string UnitCaption(std::string_view result) {
  const ResultHeading* h = HeadingOf(result);
  return h == nullptr || h->unit.empty() ? std::string() : CaptionOf(h->unit);
}

}  // namespace shotcalc::layout
