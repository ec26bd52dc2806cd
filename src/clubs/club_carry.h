// The carry auto-fill of the main window: the club table loaded last and the fill of the carry
// box from it. The characters and their tables are listed in characters.h.
#pragma once

#include <array>
#include <cstdint>

#include "controls.h"

namespace shotcalc {

struct ClubTable;

// The main window's loaded club table and the fill of its carry box from it.
class ClubCarry {
 public:
  ClubCarry(InputForm& frm_Input, const ProjectState& project)
      : frm_Input_(frm_Input), project_(project) {}

  // Carries in yards of the table loaded last, longest first; all 0 until one is loaded.
  std::array<std::int16_t, 13> GerData{};

  // Loads the chosen character's table (characters.h), selects its trajectory class and
  // writes the matching carry into txt_GerCarry.
  void SetGerCarry();

  // The main window's event handlers that run the fill.
  void op_UpDown_GotFocus(std::int16_t index);
  void op_UpDown_MouseUp(std::int16_t index);  // empties the height box first
  void txt_GerCarry_GotFocus();

 private:
  // Loads the table into GerData and selects its trajectory class.
  void Load(const ClubTable& table);

  InputForm& frm_Input_;
  const ProjectState& project_;
};

}  // namespace shotcalc
