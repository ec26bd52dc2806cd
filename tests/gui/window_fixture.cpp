#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "control_table.h"

// Stands outside the namespace because GoogleTest finds PrintTo by argument-dependent lookup, and
// QString lives in the global namespace.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace shotcalc::gui_test {

std::string ToStd(const QString& text) { return text.toStdString(); }

// Records the box, then briefly gives the focus to another window, so that the input window goes
// through the same loss and return of activation as with a real box. Nothing waits for an answer,
// so the caller goes on by itself.
void RecordingMessageBoxes::MsgBox(std::string_view text, MsgIcon icon,
                                   std::optional<std::string_view> title) {
  ShownBox box;
  box.text = std::string(text);
  box.icon = icon;
  if (title) box.title = std::string(*title);
  box.windowVisible = window_ != nullptr && window_->isVisible();
  shown_.push_back(std::move(box));

  // Shown without being modal, so the watchdog, which looks for an active modal widget, does not
  // take it for an unexpected dialog.
  QWidget standIn(nullptr, Qt::Dialog);
  standIn.setObjectName(QStringLiteral("message box stand-in"));
  standIn.show();
  standIn.activateWindow();
  if (!QTest::qWaitForWindowActive(&standIn)) ADD_FAILURE() << "the stand-in box got no focus";
  standIn.hide();
  // A box can come while the window is not visible; there is then no window to give the focus back
  // to.
  if (window_ != nullptr && window_->isVisible()) {
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_)) ADD_FAILURE() << "the window got no focus back";
  }
}

// Swapping empties the record, so a second call returns only newer boxes and TearDown sees just
// those no test has taken.
std::vector<ShownBox> RecordingMessageBoxes::Take() {
  std::vector<ShownBox> taken;
  taken.swap(shown_);
  return taken;
}

void FakeApp::End() {
  std::fputs("The program was ended where no test expected it.\n", stderr);
  // _Exit runs no destructors or exit handlers and need not flush streams, so all output is
  // flushed first to keep the message and the test log.
  std::fflush(nullptr);
  std::_Exit(kUnexpectedEnd);
}

// Appended rather than "(" + std::to_string(index): GCC 12 at -O3 warns falsely
// (-Wrestrict) when a literal is put in front of a temporary string.
std::string ElementName(std::string_view array, int index) {
  return std::string(array).append("(").append(std::to_string(index)).append(")");
}

std::vector<std::string> AllControlNames() {
  std::vector<std::string> names;
  for (const layout::Control& c : layout::Controls()) names.emplace_back(c.name);
  for (const layout::Cell& cell : layout::Cells()) {
    names.push_back(ElementName("pict_Huukou", cell.index));
    names.push_back(ElementName("op_Huukou", cell.index));
  }
  return names;
}

// If the window does not become active, the assertion ends SetUp before the watchdog starts;
// GoogleTest then skips the test body but still runs TearDown.
void WindowTest::SetUp() {
  project_.ChrSelNo = 0;
  project_.VersionText = "2.0.0";
  window_ = std::make_unique<frm_Input>(project_, boxes_, App());
  boxes_.WatchWindow(window_.get());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

  // A dialog that nobody expected would block the test: note it and close it.
  QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] {
    // A modal dialog runs its own event loop, in which this timer still fires, so it can be closed
    // while the test is blocked in the call that opened it. The name is noted before close(),
    // which may destroy the dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      unexpectedDialogs_.push_back(ToStd(modal->objectName() + u' ' + modal->windowTitle()));
      modal->close();
    }
  });
  watchdog_.start(20);
}

void WindowTest::TearDown() {
  watchdog_.stop();
  EXPECT_TRUE(unexpectedDialogs_.empty())
      << "unexpected dialog: " << (unexpectedDialogs_.empty() ? "" : unexpectedDialogs_.front());
  const std::vector<ShownBox> left = boxes_.Take();
  EXPECT_TRUE(left.empty()) << "unexpected message box: " << ::testing::PrintToString(left);
  window_.reset();
}

// Throws rather than asserts, because GoogleTest's fatal assertions work only in functions
// returning void; the exception fails the test with the missing name.
QWidget* WindowTest::W(std::string_view name) const {
  QWidget* widget = window_->Control(name);
  if (widget == nullptr) throw std::logic_error("the window has no control " + std::string(name));
  return widget;
}

template <typename T>
static T* Cast(QWidget* widget, std::string_view name, const char* kind) {
  T* cast = qobject_cast<T*>(widget);
  if (cast == nullptr) throw std::logic_error(std::string(name) + " is no " + kind);
  return cast;
}

QLineEdit* WindowTest::Box(std::string_view name) const {
  return Cast<QLineEdit>(W(name), name, "text box");
}
QAbstractButton* WindowTest::Button(std::string_view name) const {
  return Cast<QAbstractButton>(W(name), name, "button");
}
QLabel* WindowTest::Lab(std::string_view name) const {
  return Cast<QLabel>(W(name), name, "label");
}

// Looks the widget up among the table's names first, so that array elements come back as
// "op_Huukou(1)". With no widget it gives "(nothing)", so a lost focus shows as a plain mismatch
// in FocusName().
std::string WindowTest::NameOf(const QWidget* widget) const {
  if (widget == nullptr) return "(nothing)";
  for (const std::string& name : AllControlNames()) {
    if (window_->Control(name) == widget) return name;
  }
  return ToStd(widget->objectName());
}

std::string WindowTest::FocusName() const { return NameOf(QApplication::focusWidget()); }

std::string WindowTest::Text(std::string_view name) const {
  QWidget* widget = W(name);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) return ToStd(box->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToStd(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ToStd(button->text());
  throw std::logic_error(std::string(name) + " has no text");
}

bool WindowTest::Selected(std::string_view name) const { return Button(name)->isChecked(); }

// Returns -1 when none is selected and -2 when more than one is: with 0 and 3 both checked, the
// loop stops at 3 with -2.
int WindowTest::SelectedIndex(std::string_view array, int count) const {
  int selected = -1;
  for (int i = 0; i < count; ++i) {
    if (Selected(ElementName(array, i))) {
      if (selected >= 0) return -2;  // two selected: no group at all
      selected = i;
    }
  }
  return selected;
}

std::vector<std::string> WindowTest::Results() const {
  std::vector<std::string> results;
  for (const WrittenLabel& label : kResultLabels) results.push_back(Text(label.name));
  return results;
}

// Reads the palette and not the drawn pixels, so a colour set by other means does not show here.
QColor WindowTest::ForeColor(std::string_view name) const {
  return W(name)->palette().color(QPalette::WindowText);
}

QColor WindowTest::BackColor(std::string_view name) const {
  return W(name)->palette().color(QPalette::Base);
}

void WindowTest::Click(std::string_view name, Qt::MouseButton button) {
  QWidget* widget = W(name);
  QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
}

void WindowTest::Type(const QString& keys) {
  for (const QChar key : keys) {
    // Looked up again for each character, since handling one key may move the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) throw std::logic_error("typing with no focus");
    if (key.unicode() < 0x80) {
      QTest::keyClick(focus, static_cast<char>(key.unicode()));
    } else {
      // Qt Test turns only ASCII into key codes; other characters arrive as text alone.
      QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
  }
}

// The key goes to the widget focused at the time of the call; after a Tab, the next call finds the
// new one.
void WindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) throw std::logic_error("a key with no focus");
  QTest::keyClick(focus, key, modifiers);
  // As in the running program, the event loop turns before the next key: what a control does
  // once the focus has moved (after a screen reader has heard of it) has happened by then.
  QCoreApplication::processEvents();
}

// Sets the texts directly, with no key events and no change of focus, so whatever a box does on
// entry or leaving is not set off here.
void WindowTest::Fill(const char* height, const char* distance, const char* carry,
                      const char* wind) {
  Box("txt_UpDown")->setText(QString::fromUtf8(height));
  Box("txt_ForCup")->setText(QString::fromUtf8(distance));
  Box("txt_GerCarry")->setText(QString::fromUtf8(carry));
  Box("txt_Wind")->setText(QString::fromUtf8(wind));
}

}  // namespace shotcalc::gui_test
