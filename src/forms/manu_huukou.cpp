// The manual wind-angle mode: with chk_ManuHuukou ticked the direction grid keeps its two left
// columns and the angle box takes the place of the others. What it shows, hides and enables is
// the window's rule (window_rules.cpp), the same in every view of the window.
#include "change_speech.h"
#include "control_table.h"
#include "direction_grid.h"
#include "frm_input.h"
#include "qt_controls.h"
#include "widgets.h"

namespace shotcalc {

void frm_Input::SwitchManuHuukou() {
  RunTold(ChangeCause::ModeSwitch, [this] { rules_.SwitchManuHuukou(); });
}

void frm_Input::CellRule(std::int16_t i) {
  RunTold([this, i] { rules_.CellRule(i); });
}

void frm_Input::NameCellsForMode(bool manual) {
  // In the mode a cell of the 30-degree column stands for its direction with the typed angle.
  for (const layout::Cell& cell : layout::Cells()) {
    if (grid::Column(static_cast<std::int16_t>(cell.index)) != grid::kThirtyDegreeColumn) {
      continue;
    }
    const QString name = ToQString(cell.speech);
    const auto i = static_cast<std::size_t>(cell.index);
    for (QWidget* widget :
         {static_cast<QWidget*>(w_.op_Huukou[i]), static_cast<QWidget*>(w_.pict_Huukou[i])}) {
      widget->setAccessibleName(manual ? ManualModeCellName(name) : name);
    }
  }
}

}  // namespace shotcalc
