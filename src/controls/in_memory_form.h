// An in-memory main window: every control of the InputForm contract, the message boxes and
// the application object, with what they show kept for tests and tools to read.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls.h"
#include "direction_grid.h"

namespace shotcalc {

class InMemoryInputForm;

// Thrown by InMemoryApp::End(), which must not return.
struct ProcessEnded : std::runtime_error {
  ProcessEnded() : std::runtime_error("the process ended") {}
};

class MemoryTextBox final : public TextBox {
 public:
  MemoryTextBox(InMemoryInputForm& form, std::string name) : form_(form), name_(std::move(name)) {}
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }
  void SetFocus() override;
  const std::string& Name() const { return name_; }

 private:
  InMemoryInputForm& form_;
  std::string name_;
  std::string text_;
};

class MemoryOptionArray final : public OptionArray {
 public:
  MemoryOptionArray(std::int16_t count, std::int16_t selected);
  std::int16_t Count() const override { return static_cast<std::int16_t>(values_.size()); }
  bool Value(std::int16_t index) const override;
  void Select(std::int16_t index) override;
  // The index of the selected button.
  std::int16_t Selected() const;

 private:
  std::vector<bool> values_;
};

class MemoryCheckBox final : public CheckBoxControl {
 public:
  std::int16_t Value() const override { return value_; }
  void SetValue(std::int16_t value) { value_ = value; }

 private:
  std::int16_t value_ = 0;
};

class MemoryLabel final : public LabelControl {
 public:
  void SetCaption(std::string_view caption) override { caption_ = caption; }
  void SetForeColor(Rgb color) override { color_ = color; }
  const std::string& Caption() const { return caption_; }
  Rgb ForeColor() const { return color_; }

 private:
  std::string caption_;
  Rgb color_{0x00, 0x00, 0x00};
};

class MemoryWindow final : public FormWindow {
 public:
  void Hide() override { visible_ = false; }
  void Show() override { visible_ = true; }
  bool Visible() const { return visible_; }

 private:
  bool visible_ = true;
};

// One message box as it was shown.
struct ShownMessage {
  std::string text;
  MsgIcon icon = MsgIcon::None;
  std::optional<std::string> title;  // none: the application title
  bool windowVisible = true;         // the main window while the box was open
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};
// {"text", icon error, title "shotcalc", window hidden}, for test reports.
std::ostream& operator<<(std::ostream& os, const ShownMessage& shown);

class RecordingMessageBoxes final : public MessageBoxes {
 public:
  explicit RecordingMessageBoxes(const MemoryWindow& window) : window_(window) {}
  void MsgBox(std::string_view text, MsgIcon icon, std::optional<std::string_view> title) override;
  const std::vector<ShownMessage>& Shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  const MemoryWindow& window_;
  std::vector<ShownMessage> shown_;
};

// The program "shotcalc" at the version given, alone until told otherwise. End() throws
// ProcessEnded; a double that must not unwind (through a toolkit's event loop) overrides it.
class InMemoryApp : public AppObject {
 public:
  InMemoryApp() = default;
  InMemoryApp(int major, int minor, int revision)
      : major_(major), minor_(minor), revision_(revision) {}
  std::string ExeName() const override { return "shotcalc"; }
  int Major() const override { return major_; }
  int Minor() const override { return minor_; }
  int Revision() const override { return revision_; }
  bool PrevInstance() override { return prevInstance_; }
  [[noreturn]] void End() override { throw ProcessEnded(); }
  void SetPrevInstance(bool running) { prevInstance_ = running; }

 private:
  int major_ = 2, minor_ = 0, revision_ = 0;
  bool prevInstance_ = false;
};

// The main window's controls as a freshly loaded window has them: every box empty,
// op_UpDown(0), op_Chr(1) and op_Huukou(0) selected, the check box unticked, every label
// empty, the window visible.
class InMemoryInputForm final : public InputForm {
 public:
  InMemoryInputForm();

  TextBox& txt_UpDown() override { return upDown_; }
  TextBox& txt_ForCup() override { return forCup_; }
  TextBox& txt_GerCarry() override { return gerCarry_; }
  TextBox& txt_Wind() override { return wind_; }
  TextBox& txt_InputKakudo() override { return inputKakudo_; }
  MemoryOptionArray& op_UpDown() override { return opUpDown_; }
  MemoryOptionArray& op_Chr() override { return opChr_; }
  MemoryOptionArray& op_Huukou() override { return opHuukou_; }
  MemoryCheckBox& chk_ManuHuukou() override { return chkManuHuukou_; }
  MemoryLabel& lab_AnserPawer() override { return anserPawer_; }
  MemoryLabel& lab_AnserMass() override { return anserMass_; }
  MemoryLabel& lab_AnserLR() override { return anserLR_; }
  MemoryLabel& lab_AnserWindLen() override { return anserWindLen_; }
  MemoryLabel& lab_AnserUpDownLen() override { return anserUpDownLen_; }
  MemoryLabel& lab_deg() override { return deg_; }
  MemoryLabel& lab_ChrSel() override { return chrSel_; }
  MemoryWindow& Window() override { return window_; }

  RecordingMessageBoxes& Messages() { return messages_; }
  InMemoryApp& App() { return app_; }

  // The name of the control that holds the keyboard focus ("txt_UpDown", "Command1", ...).
  const std::string& Focus() const { return focus_; }
  void SetFocusTo(std::string name) { focus_ = std::move(name); }

  // The number box of that name, or null.
  MemoryTextBox* BoxNamed(std::string_view name);
  // The six result labels and lab_ChrSel by name, or null.
  MemoryLabel* LabelNamed(std::string_view name);
  // The in-memory label behind an entry of kResultLabels or kChrSelLabel.
  MemoryLabel& Label(const WrittenLabel& label);

 private:
  MemoryTextBox upDown_{*this, "txt_UpDown"};
  MemoryTextBox forCup_{*this, "txt_ForCup"};
  MemoryTextBox gerCarry_{*this, "txt_GerCarry"};
  MemoryTextBox wind_{*this, "txt_Wind"};
  MemoryTextBox inputKakudo_{*this, "txt_InputKakudo"};
  MemoryOptionArray opUpDown_{2, 0};
  MemoryOptionArray opChr_{3, 1};
  MemoryOptionArray opHuukou_{grid::kCellCount, 0};
  MemoryCheckBox chkManuHuukou_;
  MemoryLabel anserPawer_, anserMass_, anserLR_, anserWindLen_, anserUpDownLen_, deg_, chrSel_;
  MemoryWindow window_;
  RecordingMessageBoxes messages_{window_};
  InMemoryApp app_;
  std::string focus_;
};

}  // namespace shotcalc
