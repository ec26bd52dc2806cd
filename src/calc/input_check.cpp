// The check of the typed inputs before a calculation: presence, then form, then the angle of
// the manual wind-angle mode. The first failing test refuses with its message.
#include <string>

#include "module1.h"
#include "number_text.h"

namespace shotcalc {

namespace {

// A box of the check, in the order the check looks at them.
struct CheckedBox {
  TextBox& (InputForm::*box)();
  const char* missing;  // refusal when the box is empty
  const char* name;     // how the refusal of a text that is not a number names it
};

const CheckedBox kCheckedBoxes[] = {
    {&InputForm::txt_ForCup, "カップまでの距離を入力してください。", "カップまでの距離"},
    {&InputForm::txt_GerCarry, "ギアの飛距離を入力してください。", "ギアの飛距離"},
    {&InputForm::txt_UpDown,
     "高低差を入力してください。\r\n\r\n高低差無しならば『 0 』を入力してください。", "高低差"},
    {&InputForm::txt_Wind, "風速を入力してください。\r\n\r\n無風ならば『 0 』を入力してください。",
     "風速"},
};

}  // namespace

void Module1::RefuseInput(std::string_view text, MsgIcon icon, bool exeTitle) {
  const std::string title = app_.ExeName();
  ShowRefusal(text, icon, exeTitle ? std::optional<std::string_view>(title) : std::nullopt);
  InputErr = -1;
}

void Module1::CheckInput() {
  for (const CheckedBox& checked : kCheckedBoxes) {
    if ((frm_Input_.*checked.box)().Text().empty()) {
      RefuseInput(checked.missing, MsgIcon::Error, true);
      return;
    }
  }
  // Blanks, a lone point or pasted text pass the presence tests but are not numbers.
  for (const CheckedBox& checked : kCheckedBoxes) {
    if (!IsNumberText((frm_Input_.*checked.box)().Text())) {
      RefuseInput(std::string(checked.name) + "には正しい数値を入力してください。", MsgIcon::Error,
                  true);
      return;
    }
  }
  // The power divides by the carry.
  if (TextToDouble(frm_Input_.txt_GerCarry().Text()) == 0) {
    RefuseInput("ギアの飛距離には0より大きい値を入力してください。", MsgIcon::Error, true);
    return;
  }

  if (!ManualMode()) return;  // the direction cells need no angle

  TextBox& angle = frm_Input_.txt_InputKakudo();
  if (TextToDouble(frm_Input_.txt_Wind().Text()) == 0) {
    angle.SetText("0");  // without wind the angle does not matter
    return;
  }
  if (angle.Text().empty()) {
    RefuseInput("角度を入力してください。", MsgIcon::None, false);
    return;
  }
  if (!IsNumberText(angle.Text())) {
    RefuseInput("角度には正しい数値を入力してください。", MsgIcon::None, false);
    return;
  }
  if (TextToDouble(angle.Text()) > 90) {
    RefuseInput("角度は0～90の範囲で入力してください。", MsgIcon::None, false);
  }
}

}  // namespace shotcalc
