#include "module1.h"

namespace shotcalc {

void Command1_Click(Module1& module) {
  module.CheckInput();
  if (module.InputErr == -1) {
    module.InputErr = 0;
    return;  // refused: nothing calculated, the focus stays where it is
  }
  module.CalcShot();
  module.frm_Input().txt_UpDown().SetFocus();
}

}  // namespace shotcalc
