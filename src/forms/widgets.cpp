#include "widgets.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "drawings.h"
#include "key_filter.h"
#include "number_text.h"
#include "pixel_grid.h"

namespace shotcalc {

bool CountsAsGotFocus(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

void AcceptOnlySessionClose(QCloseEvent* event) {
  if (event->spontaneous()) {
    event->ignore();
  } else {
    event->accept();
  }
}

// Only the selected button of an option group is a stop of the Tab key.
void KeepSelectedAsTabStop(QButtonGroup* group) {
  const auto update = [group] {
    for (QAbstractButton* button : group->buttons()) {
      button->setFocusPolicy(button->isChecked() ? Qt::TabFocus : Qt::NoFocus);
    }
  };
  QObject::connect(group, &QButtonGroup::buttonToggled, group, update);
  update();
}

// --- PressOnReturn ---

namespace {
class ReturnPresses final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A key held down presses once.
    if (!key->isAutoRepeat()) static_cast<QPushButton*>(watched)->click();
    return true;
  }
};
}  // namespace

void PressOnReturn(QPushButton* button) {
  button->setAutoDefault(false);
  button->setDefault(false);
  button->installEventFilter(new ReturnPresses(button));
}

// --- ClickFilter ---

ClickFilter::ClickFilter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton) pressed_ = true;
  } else if (event->type() == QEvent::MouseButtonRelease) {
    const auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() == Qt::LeftButton) {
      const bool over =
          static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint());
      const bool click = pressed_ && over;
      pressed_ = false;
      if (click) emit clicked();
    }
  }
  return false;
}

// --- FrameBox ---

namespace {
// The caption stands this far in from the frame's left edge, with this much room either side.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
}  // namespace

FrameBox::FrameBox(QWidget* parent, const QString& caption, const QFont& captionFont,
                   const QColor& captionColor)
    : QWidget(parent), caption_(caption), captionFont_(captionFont), captionColor_(captionColor) {
  setAccessibleName(caption);
}

void FrameBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(captionFont_);
  // The line runs through the middle of the caption.
  const int lineTop = metrics.height() / 2;

  // An etched rectangle: a shadow line with a light line inside it, the light one drawn over
  // the shadow where they cross; both on whole device pixels, equally thick on every side.
  const PixelGrid grid(painter);
  const int line = grid.LineWidth();
  const QRect outer = grid.Inside(QRectF(0, lineTop, width(), height() - lineTop));
  grid.Outline(painter, outer.adjusted(0, 0, -line, -line), line, palette().color(QPalette::Mid));
  grid.Outline(painter, outer.adjusted(line, line, 0, 0), line, palette().color(QPalette::Light));

  if (caption_.isEmpty()) return;
  const QRect text(kCaptionIndent + kCaptionPadding, 0, metrics.horizontalAdvance(caption_),
                   metrics.height());
  painter.fillRect(text.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0),
                   palette().color(QPalette::Window));
  painter.setFont(captionFont_);
  painter.setPen(isEnabled() ? captionColor_
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

// --- Label ---

namespace {

// The first and the last column of logical pixels that a text drawn from x = 0 inks, as the
// label draws it at the screen's device pixel ratio: the font's own metrics say where its
// glyphs' boxes end, not where their pixels do. A device pixel inked counts for the whole
// logical pixel it falls in.
std::pair<int, int> InkColumns(const QString& text, const QFont& font, qreal ratio) {
  const QFontMetrics metrics(font);
  const int pad = metrics.height();
  QImage image(QSize(metrics.horizontalAdvance(text) + 2 * pad, metrics.height()) * ratio,
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(pad, metrics.ascent()), text);
  }
  int first = image.width();
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  if (last < 0) return {0, -1};
  return {static_cast<int>(std::floor(first / ratio)) - pad,
          static_cast<int>(std::floor(last / ratio)) - pad};
}

}  // namespace

Label::Label(QWidget* parent, const QRect& place, bool autoSize, Anchor anchor)
    : QLabel(parent), place_(place), autoSize_(autoSize), anchor_(anchor) {
  setTextFormat(Qt::PlainText);
  const Qt::Alignment horizontal = anchor == Anchor::Left     ? Qt::AlignLeft
                                   : anchor == Anchor::Centre ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
  setAlignment(horizontal | Qt::AlignTop);
  setGeometry(place);
}

void Label::SetCaption(const QString& caption) {
  setText(caption);
  if (!heading_.isEmpty()) {
    setAccessibleName(caption.isEmpty() ? heading_ : heading_ + u' ' + caption);
  }
  Fit();
  emit captionChanged();
}

void Label::SetForeColor(const QColor& color) {
  QPalette colours = palette();
  // The disabled colour stays the system's grey: a disabled label is drawn greyed.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::WindowText, color);
  }
  setPalette(colours);
}

void Label::SetSpokenHeading(const QString& heading) {
  heading_ = heading;
  setAccessibleName(text().isEmpty() ? heading_ : heading_ + u' ' + text());
}

void Label::Fit() {
  if (!autoSize_) {
    FitIntoPlace();
    return;
  }
  PlaceAutoSized();
  if (parentWidget() == nullptr) return;
  // The fixed labels of the row make room for this one's new text, and an auto-sized one
  // before it makes way for it.
  for (Label* other : parentWidget()->findChildren<Label*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == this) continue;
    if (!other->autoSize_) {
      other->FitIntoPlace();
    } else if (other->place_.left() < place_.left()) {
      other->PlaceAutoSized();
    }
  }
}

void Label::PlaceAutoSized() {
  // An auto-sized label takes its text's size.
  const QSize size = sizeHint();
  int left = place_.left();
  if (anchor_ == Anchor::Centre) left = place_.left() + (place_.width() - size.width()) / 2;
  if (anchor_ == Anchor::Right) left = place_.left() + place_.width() - size.width();
  if (parentWidget() != nullptr) {
    // A text wider than the layout planned (some platforms' fonts have wider advances) grows
    // to the left rather than into the next text of its row, as the footer's "制作 ：" before
    // the maker's name.
    if (anchor_ == Anchor::Left) {
      // Ink to ink: a full-width "：" ends well before its advance.
      const qreal ratio = devicePixelRatioF();
      const int inkRight = left + InkColumns(text(), font(), ratio).second + 1;
      for (Label* other :
           parentWidget()->findChildren<Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect next = other->place_;
        const bool sameRow = next.top() <= place_.bottom() && place_.top() <= next.bottom();
        // Fixed labels make room for this one themselves (FitIntoPlace); centred ones share
        // their row with texts shown in their stead (the manual wind mode's captions).
        if (other == this || !other->autoSize_ || other->anchor_ != Anchor::Left ||
            other->text().isEmpty() || !sameRow) {
          continue;
        }
        // Where the next one's ink starts now: at the window's edge it may have moved left.
        const int nextLeft =
            other->geometry().left() + InkColumns(other->text(), other->font(), ratio).first;
        if (next.left() > place_.left() && inkRight > nextLeft) {
          left = std::min(left, place_.left() - (inkRight - nextLeft));
        }
      }
    }
    // A text wider than the layout planned stays inside its frame rather than being cut off.
    left = std::max(0, std::min(left, parentWidget()->width() - size.width()));
  }
  setGeometry(left, place_.top(), size.width(), size.height());
}

void Label::FitIntoPlace() {
  fitted_ = {};
  if (parentWidget() == nullptr) return;
  // The text as it is, where the label's alignment puts it in its place, unless that reaches
  // out of the place or over a neighbour.
  const bool right = anchor_ == Anchor::Right;
  // As tall as the label's font, so that the lowest pixels of the text are never cut off.
  QRect place = place_;
  place.setHeight(std::max(place_.height(), sizeHint().height()));
  const QRect room = FreeRoom(this, place, right);
  const double width = QFontMetricsF(font()).horizontalAdvance(text());
  const double textLeft = right ? place_.left() + place_.width() - width : place_.left();
  if (width <= place_.width() && textLeft >= room.left() &&
      textLeft + width <= room.left() + room.width()) {
    setGeometry(place);
    update();
    return;
  }
  fitted_ = FitText(text(), font(), room.width(), room.height());
  // At its own size on one line the text is drawn as any label draws it, in the wider room.
  if (fitted_.lines.size() == 1 && fitted_.font.pointSizeF() == font().pointSizeF()) fitted_ = {};
  setGeometry(room);
  update();
}

void Label::paintEvent(QPaintEvent* event) {
  if (fitted_.lines.isEmpty()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setFont(fitted_.font);
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetricsF metrics(fitted_.font);
  // One line stands on the baseline the full-sized text would have.
  double baseline = fitted_.lines.size() == 1 ? QFontMetricsF(font()).ascent() : metrics.ascent();
  for (const QString& line : fitted_.lines) {
    const double width = metrics.horizontalAdvance(line);
    const double x = anchor_ == Anchor::Right    ? this->width() - width
                     : anchor_ == Anchor::Centre ? (this->width() - width) / 2
                                                 : 0.0;
    painter.drawText(QPointF(x, baseline), line);
    baseline += metrics.lineSpacing();
  }
}

// --- NumberBox ---

namespace {
// The decimal key of the keypad: Qt reports it as a keypad period or comma, and its text is
// what the layout puts on it, a "," on German and many other keyboards.
bool IsKeypadDecimal(const QKeyEvent& event) {
  return event.modifiers().testFlag(Qt::KeypadModifier) &&
         (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma) && !event.text().isEmpty();
}
}  // namespace

QValidator::State NumberFormValidator::validate(QString& input, int&) const {
  if (input.isEmpty() || input == u"." || IsNumberForm(input.toStdString())) return Acceptable;
  return Invalid;
}

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new NumberFormValidator(this));
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

QVariant NumberBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  // An active input method in Qt 6 only stands back when the box says it takes none.
  if (query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

void NumberBox::SetBackColor(const QColor& color) {
  QPalette colours = palette();
  colours.setColor(QPalette::Base, color);  // in every group: a closed box keeps its grey
  setPalette(colours);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  FinishFocusIn();
  // Editing shortcuts are not typing: what they bring in is met by the validator.
  static constexpr std::array kEditing = {QKeySequence::Paste, QKeySequence::Copy,
                                          QKeySequence::Cut,   QKeySequence::Undo,
                                          QKeySequence::Redo,  QKeySequence::SelectAll};
  for (const QKeySequence::StandardKey key : kEditing) {
    if (event->matches(key)) {
      QLineEdit::keyPressEvent(event);
      return;
    }
  }
  // Keys that type no character (arrows, Home, Delete, ...) are no key press for the rule.
  const QString typed = event->text();
  if (typed.isEmpty() || event->key() == Qt::Key_Delete) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // One ASCII character is a key code for the rule; anything else is no character the rule
  // lets through. The keypad's decimal key is the point, whatever the layout has it type.
  std::int16_t keyAscii = 0;
  if (IsKeypadDecimal(*event)) {
    keyAscii = '.';
  } else if (typed.size() == 1 && typed.front().unicode() <= 0x7F) {
    keyAscii = static_cast<std::int16_t>(typed.front().unicode());
  }
  const std::int16_t pressed = keyAscii;
  if (keyAscii != 0) FilterNumberKey(text().toStdString(), keyAscii);
  if (keyAscii == 0) {
    event->accept();
    return;
  }
  if (keyAscii == pressed && typed == QChar(pressed)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The rule changed the key: the box gets the character it stands for now.
  const QChar changed(keyAscii);
  QKeyEvent retyped(event->type(), changed == u'.' ? Qt::Key_Period : event->key(),
                    event->modifiers(), QString(changed), event->isAutoRepeat());
  QLineEdit::keyPressEvent(&retyped);
  event->setAccepted(retyped.isAccepted());
}

QRect NumberBox::CharacterRect(int offset) const {
  const QString shown = displayText();
  if (offset < 0 || offset >= shown.size()) return {};
  // The text stands right-aligned in the box, inside its frame and margins.
  const QFontMetrics metrics(font());
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect inside = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins());
  const int right = inside.right() - cursorRect().width() / 2;
  const int left = right - metrics.horizontalAdvance(shown);
  const int x = left + metrics.horizontalAdvance(shown.left(offset));
  const int top = inside.top() + (inside.height() - metrics.height()) / 2;
  return {x, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height()};
}

namespace {
// The focus reasons for which a line edit selects its whole text as it gets the focus.
bool SelectsAllOnFocus(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}
}  // namespace

void NumberBox::focusInEvent(QFocusEvent* event) {
  // Qt tells a screen reader about the focus only after the box has handled it. Whatever the
  // box does then to its text or selection reaches the reader first, and a reader that hears
  // of a change in a box it did not know had the focus takes the focus as known and says
  // nothing. So that waits for the next turn of the event loop, or for the first key, click or
  // focus change, whichever comes first: to the user the box behaves as before.
  selectionLeft_ = {0, 0};
  const bool selectAll = SelectsAllOnFocus(event->reason());
  QFocusEvent plain(QEvent::FocusIn, selectAll ? Qt::OtherFocusReason : event->reason());
  QLineEdit::focusInEvent(&plain);
  selectAllPending_ = selectAll && !hasSelectedText();
  gotFocusPending_ = CountsAsGotFocus(event->reason());
  if (selectAllPending_ || gotFocusPending_) {
    QTimer::singleShot(0, this, &NumberBox::FinishFocusIn);
  }
}

void NumberBox::FinishFocusIn() {
  if (selectAllPending_) {
    selectAllPending_ = false;
    selectAll();
  }
  if (gotFocusPending_) {
    gotFocusPending_ = false;
    emit gotFocus();
  }
}

std::pair<int, int> NumberBox::SelectionForReader() const {
  if (hasFocus() || selectionLeft_.first >= selectionLeft_.second) {
    if (!hasSelectedText()) return {0, 0};
    return {selectionStart(), selectionStart() + static_cast<int>(selectedText().size())};
  }
  // The text may have changed since.
  const int length = static_cast<int>(text().size());
  return {std::min(selectionLeft_.first, length), std::min(selectionLeft_.second, length)};
}

void NumberBox::inputMethodEvent(QInputMethodEvent* event) {
  FinishFocusIn();
  QLineEdit::inputMethodEvent(event);
}

void NumberBox::mousePressEvent(QMouseEvent* event) {
  FinishFocusIn();
  QLineEdit::mousePressEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  FinishFocusIn();
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
    QLineEdit::focusOutEvent(event);  // the selection stays, as Qt keeps it
    return;
  }
  // Qt drops the selection of the box being left while the screen reader still has it as the
  // focus, and the reader says "unselected". The box loses its selection as the platform's own
  // do, but once the focus has moved on.
  if (hasSelectedText()) {
    selectionLeft_ = {selectionStart(), selectionStart() + static_cast<int>(selectedText().size())};
  }
  QFocusEvent keepSelection(QEvent::FocusOut, Qt::PopupFocusReason);
  QLineEdit::focusOutEvent(&keepSelection);
  QTimer::singleShot(0, this, [this] {
    if (!hasFocus()) deselect();
  });
}

// --- OptionButton ---

void OptionButton::focusInEvent(QFocusEvent* event) {
  QRadioButton::focusInEvent(event);
  if (CountsAsGotFocus(event->reason())) emit gotFocus();
}

void OptionButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
  QRadioButton::mousePressEvent(event);
}

void OptionButton::mouseReleaseEvent(QMouseEvent* event) {
  QRadioButton::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) emit mouseReleased();
}

void OptionButton::SelectLikeArrowKey() {
  if (isChecked()) return;
  setChecked(true);
  emit selectedByArrowKey(this);
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
  const QAbstractButton* before = group() != nullptr ? group()->checkedButton() : nullptr;
  QRadioButton::keyPressEvent(event);
  QAbstractButton* after = group() != nullptr ? group()->checkedButton() : nullptr;
  if (after != nullptr && after != before) emit selectedByArrowKey(after);
}

// --- CheckButton ---

void CheckButton::mouseReleaseEvent(QMouseEvent* event) {
  QCheckBox::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) emit mouseReleased();
}

void CheckButton::keyReleaseEvent(QKeyEvent* event) {
  const bool before = isChecked();
  QCheckBox::keyReleaseEvent(event);
  if (isChecked() != before) emit toggledByKey();
}

void CheckButton::ToggleLikeSpaceBar() {
  toggle();
  emit toggledByKey();
}

// --- FaceButton ---

FaceButton::FaceButton(QWidget* parent, const QColor& face) : QPushButton(parent), face_(face) {
  QPalette colours = palette();
  colours.setColor(QPalette::Button, face);
  setPalette(colours);
  PressOnReturn(this);
}

void FaceButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const bool sunken = isDown() || isChecked();
  // The platform's two-ring bevel, each ring as thick as a logical pixel on the device.
  const PixelGrid grid(painter);
  const int line = grid.LineWidth();
  const QPalette& colours = palette();
  const QRect outer = grid.Inside(QRectF(rect()));
  const QRect inner = outer.adjusted(line, line, -line, -line);
  grid.Fill(painter, inner.adjusted(line, line, -line, -line), face_);
  if (sunken) {
    grid.Bevel(painter, outer, line, colours.color(QPalette::Shadow),
               colours.color(QPalette::Light));
    grid.Bevel(painter, inner, line, colours.color(QPalette::Dark), face_);
  } else {
    grid.Bevel(painter, outer, line, colours.color(QPalette::Light),
               colours.color(QPalette::Shadow));
    grid.Bevel(painter, inner, line, face_, colours.color(QPalette::Dark));
  }

  QStyleOptionButton option;
  initStyleOption(&option);
  // The text moves with the face as it sinks.
  if (sunken) option.rect.translate(1, 1);
  painter.drawControl(QStyle::CE_PushButtonLabel, option);

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    constexpr int kFocusInset = 4;
    focus.rect = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    focus.backgroundColor = face_;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// --- HiddenSpot ---

HiddenSpot::HiddenSpot(QWidget* parent, const QKeySequence& shortcut)
    : QWidget(parent), shortcut_(shortcut) {
  setFocusPolicy(Qt::NoFocus);
  connect(new ClickFilter(this), &ClickFilter::clicked, this, &HiddenSpot::clicked);
}

void HiddenSpot::ClickLater() { QTimer::singleShot(0, this, &HiddenSpot::clicked); }

// --- ArrowPicture ---

ArrowPicture::ArrowPicture(QWidget* parent, double degrees) : QWidget(parent), degrees_(degrees) {}

void ArrowPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintArrow(painter, QRectF(rect()), degrees_);
}

}  // namespace shotcalc
