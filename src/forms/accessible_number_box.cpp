// A number box for a screen reader: its text with one run of attributes over the whole of it
// (Qt's line edit reports an empty run at every offset, and a reader that joins the runs loses
// a character), its characters, words and sentences found in a few steps whatever the offset
// (Qt's own search never ends at the end of the text), and changes from a screen reader taken
// only where a hand could type and only in the form the keyboard could type.
#include <QAccessibleWidget>
#include <QValidator>
#include <algorithm>

#include "accessibility.h"
#include "accessible_interfaces.h"
#include "text_spans.h"
#include "widgets.h"

namespace shotcalc {

namespace {

// An offset from a screen reader, anywhere in the range of int, as a place in a text of the
// given length.
qsizetype Clamped(int offset, qsizetype length) { return std::clamp<qsizetype>(offset, 0, length); }

class NumberBoxAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
 public:
  explicit NumberBoxAccessible(NumberBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->text();
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    Admit(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box()->isReadOnly();
    state.readOnly = Box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  void doAction(const QString& name) override {
    if (WithinReach(widget())) QAccessibleWidget::doAction(name);
  }

  // --- text
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    const auto [from, to] = Box()->SelectionForReader();
    if (index != 0 || from >= to) return;
    *start = from;
    *end = to;
  }
  int selectionCount() const override {
    const auto [from, to] = Box()->SelectionForReader();
    return from < to ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0 && WithinReach(widget())) Box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0 || !WithinReach(widget())) return;
    const qsizetype length = Box()->text().size();
    const qsizetype from = Clamped(start, length);
    Box()->setSelection(static_cast<int>(from), static_cast<int>(Clamped(end, length) - from));
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override {
    if (WithinReach(widget())) Box()->setCursorPosition(position);
  }
  QString text(int start, int end) const override {
    const QString text = Box()->text();
    const qsizetype from = Clamped(start, text.size());
    return text.mid(from, std::max<qsizetype>(Clamped(end, text.size()) - from, 0));
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                       int* end) const override {
    const QString text = Box()->text();
    return TakeSpan(text, SpanAt(text, offset, unit), start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                           int* end) const override {
    const QString text = Box()->text();
    return TakeSpan(text, SpanBefore(text, offset, unit), start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                          int* end) const override {
    const QString text = Box()->text();
    return TakeSpan(text, SpanAfter(text, offset, unit), start, end);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  QRect characterRect(int offset) const override {
    const QRect inBox = Box()->CharacterRect(offset);
    return inBox.isNull() ? QRect() : inBox.translated(Box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint inBox = Box()->mapFromGlobal(point);
    return Box()->rect().contains(inBox) ? Box()->cursorPositionAt(inBox) : -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    // One run: the whole text has the box's one font and colour.
    const int count = characterCount();
    if (offset < 0 || offset > count) {
      *start = *end = -1;
    } else {
      *start = 0;
      *end = count;
    }
    return {};
  }

  // --- editing
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    QString edited = Box()->text();
    const qsizetype from = Clamped(start, edited.size());
    const qsizetype replaced = std::max<qsizetype>(Clamped(end, edited.size()) - from, 0);
    // Whether the box can hold the result, before anything is copied.
    if (edited.size() - replaced + text.size() > Box()->maxLength()) return;
    Admit(edited.replace(from, replaced, text));
  }

 private:
  NumberBox* Box() const { return static_cast<NumberBox*>(widget()); }

  // A text from a screen reader is taken whole, if the keyboard could have typed it into the
  // box as it stands, or not at all: never cut to the box's length.
  void Admit(QString text) {
    if (!WithinReach(widget()) || Box()->isReadOnly() || text.size() > Box()->maxLength()) return;
    int position = 0;
    if (Box()->validator() != nullptr &&
        Box()->validator()->validate(text, position) != QValidator::Acceptable) {
      return;
    }
    Box()->setText(text);
  }
};

}  // namespace

QAccessibleInterface* NewNumberBoxAccessible(NumberBox* box) {
  return new NumberBoxAccessible(box);
}

}  // namespace shotcalc
