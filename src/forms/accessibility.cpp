#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "accessibility_bus.h"
#include "accessible_interfaces.h"
#include "frm_option.h"
#include "spoken_notice.h"
#include "widgets.h"

namespace shotcalc {

namespace {

QAccessibleInterface* WindowsInterfaces(const QString& className, QObject* object) {
  if (object == nullptr) return nullptr;
  if (!object->isWidgetType()) {
    auto* action = qobject_cast<QAction*>(object);
    return action != nullptr ? NewMenuItemAccessible(action) : nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String(NumberBox::staticMetaObject.className())) {
    return NewNumberBoxAccessible(static_cast<NumberBox*>(widget));
  }
  for (const QMetaObject* button :
       {&FaceButton::staticMetaObject, &OptionButton::staticMetaObject,
        &CheckButton::staticMetaObject, &HiddenSpot::staticMetaObject}) {
    if (className == QLatin1String(button->className())) return NewButtonAccessible(widget);
  }
  // The character window's close button acts only where a hand could, like the main window's.
  if (className == QLatin1String(QPushButton::staticMetaObject.className()) &&
      qobject_cast<const frm_option*>(widget->window()) != nullptr) {
    return NewButtonAccessible(widget);
  }
  // Read out by a screen reader each time it is shown.
  if (className == QLatin1String(SpokenNotice::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  // The frames: groups a screen reader names on entering them.
  if (className == QLatin1String(FrameBox::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowsInterfaces);
    GuardScreenReaderBus();
    return true;
  }();
  (void)installed;
}

bool HeldByModalWindow(const QWidget* widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  // The modal window takes input, and so do the windows it opened.
  for (const QWidget* window = widget->window(); window != nullptr;
       window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr) {
    if (window == modal) return false;
  }
  return true;
}

bool WithinReach(const QWidget* widget) {
  return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
         !HeldByModalWindow(widget);
}

}  // namespace shotcalc
