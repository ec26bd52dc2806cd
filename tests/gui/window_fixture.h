// The fixture of the window tests: a shown frm_Input whose message boxes are recorded instead
// of shown, an application object that answers like the installed program, and helpers that
// drive the real widgets with the mouse and the keyboard.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "frm_input.h"
#include "in_memory_form.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

void PrintTo(const QString& text, std::ostream* os);

namespace shotcalc::gui_test {

// One message box as the window asked for it.
using ShownBox = ShownMessage;

// Records every box and returns as if the user had pressed OK at once. Meanwhile a stand-in
// window takes the activation as a real box would, and on closing hands it back to the main
// window if that is visible, as the platform does for a box's owner.
class RecordingMessageBoxes final : public MessageBoxes {
 public:
  void WatchWindow(QWidget* window) { window_ = window; }
  void MsgBox(std::string_view text, MsgIcon icon, std::optional<std::string_view> title) override;
  // The boxes shown since the last call, oldest first.
  std::vector<ShownBox> Take();
  bool Empty() const { return shown_.empty(); }

 private:
  QWidget* window_ = nullptr;
  std::vector<ShownBox> shown_;
};

// The program as installed: "shotcalc", version 2.0.0. Nothing in these tests may end the
// process; if something does, the test binary stops with a code that says so (an exception
// must not pass through Qt's event loop).
class FakeApp final : public InMemoryApp {
 public:
  static constexpr int kUnexpectedEnd = 86;
  [[noreturn]] void End() override;
};

// All the names of the window's controls, the cells included ("op_Huukou(3)").
std::vector<std::string> AllControlNames();
// The name of element `index` of the array `array`: "op_Huukou(3)".
std::string ElementName(std::string_view array, int index);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The application object the window is given.
  virtual AppObject& App() { return fakeApp_; }

  // --- finding controls; a name the window does not know ends the test with an exception
  QWidget* W(std::string_view name) const;
  QLineEdit* Box(std::string_view name) const;
  QAbstractButton* Button(std::string_view name) const;
  QLabel* Lab(std::string_view name) const;
  // The name of a control of the window, or its object name.
  std::string NameOf(const QWidget* widget) const;
  std::string FocusName() const;

  // --- reading
  std::string Text(std::string_view name) const;  // a box's or a label's text
  bool Selected(std::string_view name) const;
  // The selected button of an option array ("op_Huukou"), or -1.
  int SelectedIndex(std::string_view array, int count) const;
  // The six result labels in the order the calculation writes them.
  std::vector<std::string> Results() const;
  QColor ForeColor(std::string_view name) const;
  QColor BackColor(std::string_view name) const;

  // A test that opens a modal window of its own says so first: the watchdog would close it.
  void ExpectOwnModalWindow() { watchdog_.stop(); }

  // --- driving
  void Click(std::string_view name, Qt::MouseButton button = Qt::LeftButton);
  // Types into the focused widget, one key press per character.
  void Type(const QString& keys);
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Writes the four boxes of the calculation from code; an empty text leaves a box empty.
  void Fill(const char* height, const char* distance, const char* carry, const char* wind);

  ProjectState project_;
  RecordingMessageBoxes boxes_;
  std::unique_ptr<frm_Input> window_;

 private:
  FakeApp fakeApp_;
  QTimer watchdog_;
  std::vector<std::string> unexpectedDialogs_;
};

std::string ToStd(const QString& text);

}  // namespace shotcalc::gui_test
