// The accessible interfaces of the windows' own widgets, one maker for each kind; the factory
// in accessibility.cpp hands them to Qt.
#pragma once

class QAccessibleInterface;
class QAction;
class QWidget;

namespace shotcalc {

class NumberBox;

// A command button, an option button, the check box or the blank spot.
QAccessibleInterface* NewButtonAccessible(QWidget* button);
QAccessibleInterface* NewNumberBoxAccessible(NumberBox* box);
// An item of a menu bar or a menu; null for an action that no menu shows.
QAccessibleInterface* NewMenuItemAccessible(QAction* action);

}  // namespace shotcalc
