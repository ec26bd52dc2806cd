// The buttons, option buttons, the check box and the blank spot for a screen reader: what Qt
// gives its own buttons, with the actions taken only where a hand could act (not on a hidden or
// greyed button, nor on one that a modal window holds) and run the way the keyboard runs them.
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPushButton>

#include "accessibility.h"
#include "accessible_interfaces.h"
#include "widgets.h"

namespace shotcalc {

namespace {

QAccessible::Role RoleOf(const QWidget* widget) {
  if (qobject_cast<const OptionButton*>(widget) != nullptr) return QAccessible::RadioButton;
  if (qobject_cast<const CheckButton*>(widget) != nullptr) return QAccessible::CheckBox;
  return QAccessible::Button;
}

class ButtonAccessible final : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, RoleOf(widget)) {}

  QString text(QAccessible::Text t) const override {
    const QAbstractButton* button = Button();
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && button != nullptr) {
      QString caption = button->text();
      caption.remove(u'&');
      return caption.replace(u'\n', u' ');
    }
    if (t == QAccessible::Accelerator && Spot() != nullptr) {
      return Spot()->Shortcut().toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (const QAbstractButton* button = Button()) {
      state.checkable = button->isCheckable();
      state.checked = button->isChecked();
      state.pressed = button->isDown();
    }
    return state;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << (Checkable() ? toggleAction() : pressAction());
    names << QAccessibleWidget::actionNames();
    return names;
  }

  void doAction(const QString& name) override {
    if (!WithinReach(widget())) return;
    if (name == pressAction() && !Checkable()) {
      Press();
    } else if (name == toggleAction() && Checkable()) {
      Toggle();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    const auto* option = qobject_cast<const OptionButton*>(widget());
    if ((match & QAccessible::Label) != 0 && option != nullptr && option->GroupLabel() != nullptr) {
      found.append(
          {QAccessible::queryAccessibleInterface(option->GroupLabel()), QAccessible::Label});
    }
    return found;
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction() && Spot() != nullptr) return {text(QAccessible::Accelerator)};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(widget()); }
  HiddenSpot* Spot() const { return qobject_cast<HiddenSpot*>(widget()); }
  bool Checkable() const { return Button() != nullptr && Button()->isCheckable(); }

  // Like a click, but after the call has returned: what it opens may be modal.
  void Press() {
    if (HiddenSpot* spot = Spot()) {
      spot->ClickLater();
    } else if (QAbstractButton* button = Button()) {
      button->animateClick();
    }
  }

  void Toggle() {
    if (auto* option = qobject_cast<OptionButton*>(widget())) {
      option->SelectLikeArrowKey();
    } else if (auto* check = qobject_cast<CheckButton*>(widget())) {
      check->ToggleLikeSpaceBar();
    }
  }
};

}  // namespace

QAccessibleInterface* NewButtonAccessible(QWidget* button) { return new ButtonAccessible(button); }

}  // namespace shotcalc
