// What a screen reader finds in the two windows: the number boxes with their text, the buttons,
// option buttons and the check box with actions that a modal window holds back like a click,
// the blank spot as a button, the frames as named groups and the menu with clean names.
#pragma once

class QWidget;

namespace shotcalc {

// Puts the windows' own accessible interfaces in place of Qt's. Once, before the first window
// is built; calling it again changes nothing.
void InstallAccessibility();

// Whether a modal window other than the widget's own (or one it opened) keeps the widget's
// window from input: a mouse or a key could not reach the widget, and neither may a screen
// reader's action.
bool HeldByModalWindow(const QWidget* widget);

// Whether a hand could act on the widget now: it is shown, in a window that is shown; it is
// enabled; no modal window holds it. A screen reader's action, selection or text takes effect
// only then.
bool WithinReach(const QWidget* widget);

}  // namespace shotcalc
