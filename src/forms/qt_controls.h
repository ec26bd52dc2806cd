// The Qt side of the controls contract: the window's widgets as the calculation core sees
// them, the message boxes and the application object.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control_lookup.h"
#include "controls.h"
#include "window_rules.h"

class QAbstractButton;
class QCheckBox;
class QWidget;

namespace shotcalc {

class Label;
class NumberBox;

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);
// A text of the program, where "\r\n" breaks a line, as Qt writes it.
QString WithLineBreaks(std::string_view utf8);

class QtTextBox final : public TextBox {
 public:
  explicit QtTextBox(NumberBox* box) : box_(box) {}
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void SetFocus() override;
  // What the window does each time the code is about to put the focus into the box.
  void SetBeforeFocus(std::function<void()> beforeFocus) { beforeFocus_ = std::move(beforeFocus); }

 private:
  NumberBox* box_;
  std::function<void()> beforeFocus_;
};

class QtOptionArray final : public OptionArray {
 public:
  explicit QtOptionArray(std::vector<QAbstractButton*> buttons) : buttons_(std::move(buttons)) {}
  std::int16_t Count() const override;
  bool Value(std::int16_t index) const override;
  void Select(std::int16_t index) override;

 private:
  std::vector<QAbstractButton*> buttons_;
};

class QtCheckBox final : public CheckBoxControl {
 public:
  explicit QtCheckBox(QCheckBox* box) : box_(box) {}
  std::int16_t Value() const override;

 private:
  QCheckBox* box_;
};

class QtLabel final : public LabelControl {
 public:
  explicit QtLabel(Label* label) : label_(label) {}
  void SetCaption(std::string_view caption) override;
  void SetForeColor(Rgb color) override;

 private:
  Label* label_;
};

// Hiding the window and showing it again; shown again, it comes to the front and takes the
// focus back.
class QtWindow final : public FormWindow {
 public:
  explicit QtWindow(QWidget* window) : window_(window) {}
  void Hide() override;
  void Show() override;

 private:
  QWidget* window_;
};

// The kind of a message box as a screen reader names it: "エラー" for a refusal, "警告" for a
// warning over the shown window, "情報" for a notice.
QString MessageKind(MsgIcon icon, bool windowShown);

// Modal QMessageBoxes with the single OK button, parented to the main window so that one
// closed while the window is hidden does not end the program.
class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void MsgBox(std::string_view text, MsgIcon icon, std::optional<std::string_view> title) override;

 private:
  QWidget* parent_;
};

// The application object of the running program.
class QtApp final : public AppObject {
 public:
  // Whether an earlier instance runs is start-up's question; without an answer, none runs.
  QtApp(int major, int minor, int revision, std::function<bool()> prevInstance = {})
      : major_(major), minor_(minor), revision_(revision), prevInstance_(std::move(prevInstance)) {}
  std::string ExeName() const override;
  int Major() const override { return major_; }
  int Minor() const override { return minor_; }
  int Revision() const override { return revision_; }
  bool PrevInstance() override { return prevInstance_ ? prevInstance_() : false; }
  void SetPrevInstance(std::function<bool()> prevInstance) {
    prevInstance_ = std::move(prevInstance);
  }
  // What must happen just before the process ends (giving the instance lock up).
  void SetBeforeEnd(std::function<void()> beforeEnd) { beforeEnd_ = std::move(beforeEnd); }
  [[noreturn]] void End() override;

 private:
  std::function<void()> beforeEnd_;
  int major_;
  int minor_;
  int revision_;
  std::function<bool()> prevInstance_;
};

// The window's widgets by their names in the layout table, as the window's rules change them.
class QtWindowSurface final : public WindowSurface {
 public:
  explicit QtWindowSurface(const WidgetsByName& byName) : byName_(byName) {}
  void SetVisible(std::string_view name, bool visible) override;
  void SetEnabled(std::string_view name, bool enabled) override;
  void SetBackColor(std::string_view name, Rgb color) override;

 private:
  const WidgetsByName& byName_;
};

}  // namespace shotcalc
