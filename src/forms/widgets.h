// The kinds of control the main window is made of, as Qt widgets.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QValidator>
#include <QWidget>
#include <utility>

#include "text_fit.h"

class QButtonGroup;
class QCloseEvent;

namespace shotcalc {

// Whether a focus change counts as the control getting the focus: by Tab, Backtab, a click,
// a shortcut or the program. Getting it back when the window is activated again, or when a
// menu or a popup closes, does not.
bool CountsAsGotFocus(Qt::FocusReason reason);

// The windows' close rule. The close box, the control menu and the close shortcut arrive as
// spontaneous events and are refused without a word; a close because the session ends (Qt
// closes every window itself then) goes through.
void AcceptOnlySessionClose(QCloseEvent* event);

// Only the selected button of an option group is a stop of the Tab key, whichever button is
// selected and however it came to be. No button takes the focus of itself on a click: the
// group's OptionButtons take it on a press of the left button only.
void KeepSelectedAsTabStop(QButtonGroup* group);

// Return and Enter press a command button that has the focus, as the space bar does; no
// button is a default button that Return presses from elsewhere.
void PressOnReturn(QPushButton* button);

// Turns a press and a release of the left button over a widget into clicked(). Labels,
// pictures and the blank spot have no click of their own.
class ClickFilter final : public QObject {
  Q_OBJECT
 public:
  explicit ClickFilter(QWidget* watched);

 signals:
  void clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pressed_ = false;
};

// A frame: an etched rectangle with its caption in the caption's own font and colour. The
// controls inside keep the window's font and colours.
class FrameBox final : public QWidget {
  Q_OBJECT
 public:
  FrameBox(QWidget* parent, const QString& caption, const QFont& captionFont,
           const QColor& captionColor);
  const QString& Caption() const { return caption_; }
  const QFont& CaptionFont() const { return captionFont_; }
  const QColor& CaptionColor() const { return captionColor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QFont captionFont_;
  QColor captionColor_;
};

// A label. An auto-sized label sizes itself to its text, keeping its left edge, or its
// centre when it is centred; a fixed one keeps the place the layout gives it, and a text too
// wide for that place is drawn smaller, in the free room of its row beside it.
class Label final : public QLabel {
  Q_OBJECT
 public:
  enum class Anchor { Left, Centre, Right };
  Label(QWidget* parent, const QRect& place, bool autoSize, Anchor anchor);

  void SetCaption(const QString& caption);
  void SetForeColor(const QColor& color);
  // A result label: a screen reader says the heading, then what the label shows.
  void SetSpokenHeading(const QString& heading);
  // The font the text is drawn in: the label's own unless the text had to be made smaller.
  QFont DrawnFont() const { return fitted_.lines.isEmpty() ? font() : fitted_.font; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 signals:
  void captionChanged();

 private:
  void Fit();
  void PlaceAutoSized();
  void FitIntoPlace();

  QRect place_;
  bool autoSize_;
  Anchor anchor_;
  QString heading_;
  FittedText fitted_;  // no lines: the text fits its place as it is
};

// The number boxes accept what the keystroke rule could have typed: digits with at most one
// point, and nothing else. Text that arrives other than by typing (paste, drag and drop, an
// input method, undo) is admitted whole or not at all.
class NumberFormValidator final : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// A number box: right-aligned, the input method off, FilterNumberKey on every typed key.
class NumberBox final : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumberBox(QWidget* parent);
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void SetBackColor(const QColor& color);
  // Where the character at offset stands, in the box's own coordinates.
  QRect CharacterRect(int offset) const;
  // The selection as a screen reader knows it, start and end: the box's own while it has the
  // focus; once the focus has left, the one it had then. The box drops its selection as Qt's
  // boxes do, but a screen reader hears of that even in a box it has left, and says
  // "unselected" while the user is already in the next box.
  std::pair<int, int> SelectionForReader() const;

 signals:
  void gotFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // What getting the focus does to the text: Qt's selecting it, then gotFocus.
  void FinishFocusIn();

  bool selectAllPending_ = false;
  bool gotFocusPending_ = false;
  std::pair<int, int> selectionLeft_{0, 0};  // what was selected as the focus left
};

// An option button of a group. Reports the focus it gets, a mouse button (any) released
// over it after the button has handled the release, and a selection that an arrow key moved
// to another button of its group. Only a press of the left button gives it the focus, as with
// the platform's own option buttons; in a group kept by KeepSelectedAsTabStop that is the only
// way a click moves the focus.
class OptionButton final : public QRadioButton {
  Q_OBJECT
 public:
  using QRadioButton::QRadioButton;
  // A screen reader's selection counts like one moved with an arrow key.
  void SelectLikeArrowKey();
  // The label that names the button's group where no frame of its own does.
  void SetGroupLabel(QWidget* label) { groupLabel_ = label; }
  QWidget* GroupLabel() const { return groupLabel_; }

 signals:
  void gotFocus();
  void mouseReleased();
  void selectedByArrowKey(QAbstractButton* selected);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPointer<QWidget> groupLabel_;
};

// The check box. Reports a mouse button (any) released over it after the click has changed
// it, and a tick changed from the keyboard.
class CheckButton final : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;
  // A screen reader's toggle counts like one with the space bar.
  void ToggleLikeSpaceBar();

 signals:
  void mouseReleased();
  void toggledByKey();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// A command button whose face is painted in its own colour, solid, with a raised bevel that
// sinks while it is pressed. Styles draw push buttons their own way (a gradient, or the native
// look that ignores the colour altogether); this one is the same everywhere.
class FaceButton final : public QPushButton {
  Q_OBJECT
 public:
  FaceButton(QWidget* parent, const QColor& face);
  const QColor& Face() const { return face_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
};

// The blank spot: nothing drawn and no Tab stop. A click of the left button over it, its
// shortcut or a screen reader's press opens the character window.
class HiddenSpot final : public QWidget {
  Q_OBJECT
 public:
  HiddenSpot(QWidget* parent, const QKeySequence& shortcut);
  const QKeySequence& Shortcut() const { return shortcut_; }
  // A click, once the caller that asked for it has returned: the window it opens is modal.
  void ClickLater();

 signals:
  void clicked();

 private:
  QKeySequence shortcut_;
};

// An arrow picture of the direction grid, drawn at the widget's size.
class ArrowPicture final : public QWidget {
  Q_OBJECT
 public:
  ArrowPicture(QWidget* parent, double degrees);
  double Degrees() const { return degrees_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double degrees_;
};

}  // namespace shotcalc
