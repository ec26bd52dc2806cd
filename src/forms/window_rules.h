// What the main window does, whatever draws it: its event handlers, the manual wind-angle mode,
// the clear button, the captions and the title it sets as it loads, its order of focus, and the
// choice of the character window. The Qt window and the web page both run these on their own
// controls. No toolkit here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "club_carry.h"
#include "controls.h"
#include "module1.h"

namespace shotcalc {

// The window's controls by their names in the layout table ("txt_InputKakudo", "op_Huukou(3)"),
// as the rules show, hide, enable and colour them.
class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  virtual void SetVisible(std::string_view name, bool visible) = 0;
  virtual void SetEnabled(std::string_view name, bool enabled) = 0;
  // A number box's background.
  virtual void SetBackColor(std::string_view name, Rgb color) = 0;
};

// The name of element `index` of a control array: "op_Huukou(3)".
std::string ElementName(std::string_view base, int index);

// The command buttons' two-line captions, as the window sets them when it loads ("\r\n" breaks
// the line).
struct ButtonCaption {
  std::string_view button;
  std::string_view caption;
};
inline constexpr std::array kButtonCaptions = {
    ButtonCaption{"Command1", "計算するだべさ\r\n(ヨシコ風)"},
    ButtonCaption{"Command3", "なにっ！クリアだと\r\n(ディーノ風)"},
    ButtonCaption{"Command2", "あ～ら、も～終了\r\n(サファイア風)"},
};

// The menu bar's one menu and its items, "&" before an access key; a line stands between the
// two items.
inline constexpr std::string_view kMenuCaption = "メニュー(&F)";
struct MenuItem {
  std::string_view name;
  std::string_view caption;
};
inline constexpr std::array kMenuItems = {MenuItem{"Version", "バージョン"},
                                          MenuItem{"Quit", "終了(&X)"}};

// The letter that, with Alt, opens the character window from anywhere in the window, as the
// blank spot does: no control of the window, no desktop and no screen reader uses it.
inline constexpr char kCharacterWindowLetter = 'C';

// A two-line caption as a screen reader says it: one line, the brackets of the second line's
// aside dropped ("計算するだべさ、ヨシコ風"), so no bracket is read out by name.
std::string SpokenCaption(std::string_view caption);

// "shotcalc     Ver : 2.0.0"
std::string WindowTitle(const AppObject& app, const ProjectState& project);
// What the menu's version item shows in its box.
std::string VersionMessage(const ProjectState& project);

// The boxes and the labels that name them for a screen reader.
struct Buddy {
  std::string_view label;
  std::string_view box;
};
inline constexpr std::array kBuddies = {
    Buddy{"Label10", "txt_UpDown"}, Buddy{"Label13", "txt_ForCup"},
    Buddy{"Label15", "txt_GerCarry"}, Buddy{"Label1", "txt_Wind"},
    Buddy{"lab_ManKakudo", "txt_InputKakudo"}};

// The controls in the order the Tab key goes through them.
std::vector<std::string> TabOrder();

// Where the focus goes when the control that has it is hidden or disabled: on to the next
// control in the order of the Tab key, round from the last to the first, that `takesFocus`
// lets have it, as the desktop's toolkit moves it. "" when none may have it.
std::string NextInTabOrder(std::string_view from,
                           const std::function<bool(std::string_view)>& takesFocus);

// The main window's event handlers, on the controls of the contract and the window's surface.
class InputWindowRules {
 public:
  InputWindowRules(InputForm& form, WindowSurface& surface, Module1& module, ClubCarry& clubs)
      : form_(form), surface_(surface), module_(module), clubs_(clubs) {}

  // The control of that name got the keyboard focus: the wind box empties itself, the carry
  // box and the height options run the carry auto-fill.
  void GotFocus(std::string_view name);
  // A mouse button (or a finger) was released over the control: a height option runs the
  // auto-fill after emptying the height box, a cell the cell rule, the check box the mode.
  void MouseUp(std::string_view name);
  // A click on the control: a label or an arrow picture selects its option, Command1
  // calculates, Command3 clears. Whether anything answered.
  bool Click(std::string_view name);

  // Lays the window out for the state of chk_ManuHuukou.
  void SwitchManuHuukou();
  // What choosing direction cell i does to the angle entry in the manual mode.
  void CellRule(std::int16_t i);
  // Command3: the four number boxes emptied, the focus in the height box first.
  void Command3_Click();

 private:
  void OpenAngleEntry();
  void CloseAngleEntry();

  InputForm& form_;
  WindowSurface& surface_;
  Module1& module_;
  ClubCarry& clubs_;
};

// The character window's close: stores the selected character in ChrSelNo, names it in the
// main window's lab_ChrSel and presets op_Chr. A number outside the list changes nothing.
void ApplyChrSel(std::int16_t selected, InputForm& main, ProjectState& project);

}  // namespace shotcalc
