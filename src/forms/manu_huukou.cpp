// The manual wind-angle mode: with chk_ManuHuukou ticked the direction grid keeps its two left
// columns and the angle box takes the place of the others. What it shows, hides and enables is
// the window's rule (window_rules.cpp), the same in every view of the window.
#include "frm_input.h"

namespace shotcalc {

void frm_Input::SwitchManuHuukou() { rules_.SwitchManuHuukou(); }

void frm_Input::CellRule(std::int16_t i) { rules_.CellRule(i); }

}  // namespace shotcalc
