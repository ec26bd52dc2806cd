#include "qt_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app_title.h"
#include "fonts.h"
#include "process_end.h"
#include "widgets.h"
#include "window_palette.h"

namespace shotcalc {

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

QString WithLineBreaks(std::string_view utf8) {
  QString text = ToQString(utf8);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string QtTextBox::Text() const { return ToUtf8(box_->text()); }
void QtTextBox::SetText(std::string_view text) { box_->setText(ToQString(text)); }
void QtTextBox::SetFocus() {
  if (beforeFocus_) beforeFocus_();
  box_->setFocus(Qt::OtherFocusReason);
}

std::int16_t QtOptionArray::Count() const { return static_cast<std::int16_t>(buttons_.size()); }

bool QtOptionArray::Value(std::int16_t index) const {
  if (index < 0 || index >= Count()) return false;
  return buttons_[static_cast<std::size_t>(index)]->isChecked();
}

void QtOptionArray::Select(std::int16_t index) {
  if (index < 0 || index >= Count()) return;
  // setChecked emits no click and moves no focus.
  buttons_[static_cast<std::size_t>(index)]->setChecked(true);
}

std::int16_t QtCheckBox::Value() const { return box_->isChecked() ? 1 : 0; }

void QtLabel::SetCaption(std::string_view caption) { label_->SetCaption(ToQString(caption)); }
void QtLabel::SetForeColor(Rgb color) { label_->SetForeColor(QColor(color.r, color.g, color.b)); }

void QtWindow::Hide() { window_->hide(); }

void QtWindow::Show() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtMessageBoxes::MsgBox(std::string_view text, MsgIcon icon,
                            std::optional<std::string_view> title) {
  QMessageBox box(parent_);
  // The window's font and colours, whatever the desktop's theme gives message boxes.
  box.setFont(WindowFont(0));
  box.setPalette(WindowPalette());
  box.setTextFormat(Qt::PlainText);
  box.setText(WithLineBreaks(text));
  box.setWindowTitle(title ? ToQString(*title) : QString::fromUtf8(kApplicationTitle));
  switch (icon) {
    case MsgIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  // A screen reader names the box by its kind, then its title; the title bar stays as it is.
  box.setAccessibleName(MessageKind(icon, parent_ != nullptr && parent_->isVisible()) +
                        QStringLiteral("、") + box.windowTitle());
  box.exec();
  // Without a window manager nothing would take the keyboard back when a box over the shown
  // window closes; the window then has it again on the control it had.
  if (parent_ != nullptr && parent_->isVisible()) {
    parent_->raise();
    parent_->activateWindow();
  }
}

QString MessageKind(MsgIcon icon, bool windowShown) {
  // A refusal hides the window while its box is open; a warning leaves it in view.
  if (icon == MsgIcon::Information) return QStringLiteral("情報");
  return windowShown ? QStringLiteral("警告") : QStringLiteral("エラー");
}

std::string QtApp::ExeName() const {
  return ToUtf8(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

void QtApp::End() {
  if (beforeEnd_) beforeEnd_();
  EndProcessNow();
}

void QtWindowSurface::SetVisible(std::string_view name, bool visible) {
  ControlNamed<QWidget>(byName_, name)->setVisible(visible);
}

void QtWindowSurface::SetEnabled(std::string_view name, bool enabled) {
  ControlNamed<QWidget>(byName_, name)->setEnabled(enabled);
}

void QtWindowSurface::SetBackColor(std::string_view name, Rgb color) {
  ControlNamed<NumberBox>(byName_, name)->SetBackColor(QColor(color.r, color.g, color.b));
}

}  // namespace shotcalc
