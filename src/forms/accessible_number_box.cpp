// A number box for a screen reader: its text with one run of attributes over the whole of it
// (Qt's line edit reports an empty run at every offset, and a reader that joins the runs loses
// a character), and changes from a screen reader held back by a modal window and admitted only
// in the form the keyboard could type.
#include <QAccessibleWidget>
#include <QValidator>

#include "accessibility.h"
#include "accessible_interfaces.h"
#include "widgets.h"

namespace shotcalc {

namespace {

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
    if (HeldByModalWindow(widget())) return;
    QAccessibleWidget::doAction(name);
  }

  // --- text
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start = Box()->selectionStart();
    *end = *start + static_cast<int>(Box()->selectedText().size());
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0 && !HeldByModalWindow(widget())) Box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0 || HeldByModalWindow(widget())) return;
    Box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override {
    if (!HeldByModalWindow(widget())) Box()->setCursorPosition(position);
  }
  QString text(int start, int end) const override { return Box()->text().mid(start, end - start); }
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
  void deleteText(int start, int end) override { Admit(Box()->text().remove(start, end - start)); }
  void insertText(int offset, const QString& text) override {
    Admit(Box()->text().insert(offset, text));
  }
  void replaceText(int start, int end, const QString& text) override {
    Admit(Box()->text().replace(start, end - start, text));
  }

 private:
  NumberBox* Box() const { return static_cast<NumberBox*>(widget()); }

  // A text from a screen reader is taken whole, if the keyboard could have typed it and no
  // modal window holds the box, or not at all.
  void Admit(QString text) {
    if (HeldByModalWindow(widget()) || !Box()->isEnabled() || Box()->isReadOnly()) return;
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
