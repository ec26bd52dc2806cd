// The controls of the main window that the calculation, the input check and the carry
// auto-fill read and write, and the message boxes and application services they call.
//
// The calculation core knows the window only through these small interfaces. The Qt window
// implements them for real; InMemoryInputForm (in_memory_form.h) implements them for tests
// and tools. Texts are UTF-8.
//
// The names are the window's own, romanised Japanese with a prefix for the kind of control:
// txt_ text box, lab_ label, op_ option button, chk_ check box. Huukou is the wind direction,
// Kakudo the angle, Dandou the trajectory, Ger the club (gear), UpDown the height difference,
// ForCup the distance to the cup, Mass the grid squares, Anser an answer (a result), Pawer the
// power. The buttons keep numbered names: Command1 calculates, Command3 clears, Command2 quits.
// The whole glossary is docs/glossary.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shotcalc {

// A colour as #RRGGBB.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A single-line number box (txt_UpDown, txt_ForCup, ...).
class TextBox {
 public:
  virtual ~TextBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual void SetFocus() = 0;
};

// An array of option buttons forming one group: exactly one button is selected.
// Select() from code moves no focus and runs no event handler.
class OptionArray {
 public:
  virtual ~OptionArray() = default;
  virtual std::int16_t Count() const = 0;
  virtual bool Value(std::int16_t index) const = 0;
  virtual void Select(std::int16_t index) = 0;
};

// chk_ManuHuukou: 0 unticked, 1 ticked.
class CheckBoxControl {
 public:
  virtual ~CheckBoxControl() = default;
  virtual std::int16_t Value() const = 0;
};

// A label whose caption the code writes.
class LabelControl {
 public:
  virtual ~LabelControl() = default;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetForeColor(Rgb color) = 0;
};

// The main window as a whole: hidden and shown again around refusal boxes.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};

enum class MsgIcon { None, Error, Information };

// Modal message boxes with the single OK button. Without a title the box shows the
// application title, a fixed text set when the program is built. Line breaks in the
// text are written as "\r\n".
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void MsgBox(std::string_view text, MsgIcon icon,
                      std::optional<std::string_view> title) = 0;
};

// The application object.
class AppObject {
 public:
  virtual ~AppObject() = default;
  // The program's executable name without its extension ("shotcalc").
  virtual std::string ExeName() const = 0;
  virtual int Major() const = 0;
  virtual int Minor() const = 0;
  virtual int Revision() const = 0;
  // Whether an earlier instance of the program is already running.
  virtual bool PrevInstance() = 0;
  // Ends the process at once: no close handling, no return to the caller.
  [[noreturn]] virtual void End() = 0;
};

// The controls of frm_Input that the core uses.
class InputForm {
 public:
  virtual ~InputForm() = default;

  virtual TextBox& txt_UpDown() = 0;
  virtual TextBox& txt_ForCup() = 0;
  virtual TextBox& txt_GerCarry() = 0;
  virtual TextBox& txt_Wind() = 0;
  virtual TextBox& txt_InputKakudo() = 0;

  virtual OptionArray& op_UpDown() = 0;  // 0 green higher, 1 lower
  virtual OptionArray& op_Chr() = 0;     // 0 low, 1 middle, 2 high trajectory
  virtual OptionArray& op_Huukou() = 0;  // 0..15, index = 4 x row + column (direction_grid.h)

  virtual CheckBoxControl& chk_ManuHuukou() = 0;

  virtual LabelControl& lab_AnserPawer() = 0;
  virtual LabelControl& lab_AnserMass() = 0;
  virtual LabelControl& lab_AnserLR() = 0;
  virtual LabelControl& lab_AnserWindLen() = 0;
  virtual LabelControl& lab_AnserUpDownLen() = 0;
  virtual LabelControl& lab_deg() = 0;
  virtual LabelControl& lab_ChrSel() = 0;

  virtual FormWindow& Window() = 0;
};

// A label of frm_Input that the core writes, by its name in the window.
struct WrittenLabel {
  std::string_view name;
  LabelControl& (InputForm::*control)();
};

// The six labels of the shot result, in the order the calculation writes them. The in-memory
// window, the case runner and the tests list the results from here.
inline constexpr WrittenLabel kResultLabels[] = {
    {"lab_AnserPawer", &InputForm::lab_AnserPawer},
    {"lab_AnserMass", &InputForm::lab_AnserMass},
    {"lab_AnserLR", &InputForm::lab_AnserLR},
    {"lab_AnserWindLen", &InputForm::lab_AnserWindLen},
    {"lab_AnserUpDownLen", &InputForm::lab_AnserUpDownLen},
    {"lab_deg", &InputForm::lab_deg},
};

// The label that names the chosen character, written by the character window.
inline constexpr WrittenLabel kChrSelLabel{"lab_ChrSel", &InputForm::lab_ChrSel};

// Values shared across the whole program.
struct ProjectState {
  // The chosen character: its index in the list of characters (kCharacters), 0 for none.
  // Written by the character window, read by the carry auto-fill.
  std::int16_t ChrSelNo = 0;
  // "major.minor.revision", set once at start-up.
  std::string VersionText;
};

}  // namespace shotcalc
