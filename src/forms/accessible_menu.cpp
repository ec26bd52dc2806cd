// The menu's items for a screen reader: named without their access key, "メニュー" rather than
// "メニュー(F)", which Qt reads out letter by letter with its brackets; the access key is the
// item's key binding. An item is opened or chosen only where a hand could: in a menu that is
// shown, in a window that no modal window holds; and what it opens, opens after the call.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

#include "accessibility.h"
#include "accessible_interfaces.h"

namespace shotcalc {

namespace {

// Where the access key of a text stands ("終了(&X)": the X), or -1.
qsizetype AccessKeyAt(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != u'&') continue;
    if (text.at(i + 1) != u'&') return i + 1;
    ++i;  // "&&" is an ampersand
  }
  return -1;
}

// The text without its access key: a key in brackets at the end goes with its brackets.
QString WithoutAccessKey(const QString& text) {
  const qsizetype key = AccessKeyAt(text);
  QString name = text;
  if (key >= 2 && text.at(key - 2) == u'(' && key + 1 < text.size() && text.at(key + 1) == u')' &&
      key + 2 == text.size()) {
    name.truncate(key - 2);
  } else if (key >= 1) {
    name.remove(key - 1, 1);
  }
  return name.replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed();
}

// The menu bar or menu that shows the action.
QWidget* OwnerOf(const QAction* action) {
  for (QObject* object : action->associatedObjects()) {
    if (qobject_cast<QMenuBar*>(object) != nullptr || qobject_cast<QMenu*>(object) != nullptr) {
      return static_cast<QWidget*>(object);
    }
  }
  return nullptr;
}

class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QAction* action, QWidget* owner) : action_(action), owner_(owner) {}

  bool isValid() const override { return !action_.isNull() && !owner_.isNull(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    const QWidget* top = owner_ != nullptr ? owner_->window() : nullptr;
    return top != nullptr ? top->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_);
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() != nullptr
               ? QAccessible::queryAccessibleInterface(action_->menu())
               : nullptr;
  }
  int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu()
               ? 0
               : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return WithoutAccessKey(action_->text());
    if (t == QAccessible::Accelerator) return KeyBinding();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    QRect place;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) place = bar->actionGeometry(action_);
    if (auto* menu = qobject_cast<QMenu*>(owner_)) place = menu->actionGeometry(action_);
    return place.translated(owner_->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.invisible = !owner_->isVisible() || !action_->isVisible();
    const QAction* active = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) active = bar->activeAction();
    if (auto* menu = qobject_cast<QMenu*>(owner_)) active = menu->activeAction();
    state.focused = active == action_;
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.hotTracked = owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner_);
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (action_->isSeparator()) return {};
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
  }

  void doAction(const QString& name) override {
    if (!isValid() || !action_->isEnabled() || !action_->isVisible() || !WithinReach(owner_)) {
      return;
    }
    if (name == pressAction() && action_->menu() == nullptr) {
      TriggerLater();
    } else if (name == showMenuAction() && action_->menu() != nullptr) {
      if (action_->menu()->isVisible()) {
        action_->menu()->hide();
      } else if (auto* bar = qobject_cast<QMenuBar*>(owner_)) {
        bar->setActiveAction(action_);
      } else if (auto* menu = qobject_cast<QMenu*>(owner_)) {
        menu->setActiveAction(action_);
      }
    }
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    const QString key = KeyBinding();
    return actionNames().contains(name) && !key.isEmpty() ? QStringList{key} : QStringList{};
  }

 private:
  // Chooses the item once the screen reader's call has returned, as a button's press does: the
  // item may open a modal window, and the caller would wait for it to close.
  void TriggerLater() {
    QMetaObject::invokeMethod(
        action_,
        [action = action_, owner = owner_] {
          if (action != nullptr && owner != nullptr && action->isEnabled() &&
              !HeldByModalWindow(owner)) {
            action->trigger();
          }
        },
        Qt::QueuedConnection);
  }

  // The access key as the keys that choose the item: Alt with it on the menu bar.
  QString KeyBinding() const {
    if (!action_->shortcut().isEmpty()) {
      return action_->shortcut().toString(QKeySequence::NativeText);
    }
    const QString text = action_->text();
    const qsizetype key = AccessKeyAt(text);
    if (key < 0) return {};
    const QString letter = text.at(key).toUpper();
    if (qobject_cast<QMenuBar*>(owner_) == nullptr) return letter;
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + letter;
  }

  QPointer<QAction> action_;
  QPointer<QWidget> owner_;
};

}  // namespace

QAccessibleInterface* NewMenuItemAccessible(QAction* action) {
  QWidget* owner = OwnerOf(action);
  return owner != nullptr ? new MenuItemAccessible(action, owner) : nullptr;
}

}  // namespace shotcalc
