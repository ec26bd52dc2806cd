// The manual wind-angle mode: with chk_ManuHuukou ticked the direction grid keeps its two left
// columns and the angle box takes the place of the others.
#include <QColor>
#include <array>
#include <cstddef>

#include "direction_grid.h"
#include "frm_input.h"
#include "widgets.h"

namespace shotcalc {

namespace {

// The columns of the grid: the straight arrows, then 30, 45 and 60 degrees off the horizontal.
constexpr int kStraightColumn = 0;
constexpr int kThirtyDegreeColumn = 1;
constexpr int kFortyFiveDegreeColumn = 2;
constexpr int kSixtyDegreeColumn = 3;

constexpr std::size_t CellAt(int row, int column) {
  return static_cast<std::size_t>(row * grid::kColumnCount + column);
}

// The cells of the two right columns, which the mode hides, in the order they are hidden and
// shown: column by column, each from the top.
constexpr std::array kRightColumns = {
    CellAt(0, kFortyFiveDegreeColumn), CellAt(1, kFortyFiveDegreeColumn),
    CellAt(2, kFortyFiveDegreeColumn), CellAt(3, kFortyFiveDegreeColumn),
    CellAt(0, kSixtyDegreeColumn),     CellAt(1, kSixtyDegreeColumn),
    CellAt(2, kSixtyDegreeColumn),     CellAt(3, kSixtyDegreeColumn),
};

const QColor kOpenBack(0xFF, 0xFF, 0xFF);
const QColor kClosedBack(0xE0, 0xE0, 0xE0);

}  // namespace

void frm_Input::SwitchManuHuukou() {
  const bool on = chkManuHuukou_.Value() != 0;
  for (Label* heading : w_.columnHeadings) heading->setVisible(!on);
  for (const std::size_t cell : kRightColumns) {
    w_.pict_Huukou[cell]->setVisible(!on);
    w_.op_Huukou[cell]->setVisible(!on);
  }
  if (on) {
    w_.lab_ManHuukou->show();
    w_.lab_ManKakudo->show();
    w_.txt_InputKakudo->show();
    CloseAngleEntry();
    w_.lab_ManDo->show();
  } else {
    // The angle box keeps its text, colour and enabled state for the next time.
    w_.lab_ManHuukou->hide();
    w_.lab_ManKakudo->hide();
    w_.txt_InputKakudo->hide();
    w_.lab_ManDo->hide();
  }
  opHuukou_.Select(grid::kLeft);
}

void frm_Input::CellRule(std::int16_t i) {
  if (chkManuHuukou_.Value() == 0 || i < 0 || i >= grid::kCellCount) return;
  switch (grid::Column(i)) {
    case kStraightColumn:
      CloseAngleEntry();
      break;
    case kThirtyDegreeColumn:
      OpenAngleEntry();
      break;
    default:  // hidden in the mode
      break;
  }
}

void frm_Input::OpenAngleEntry() {
  w_.txt_InputKakudo->setEnabled(true);
  w_.txt_InputKakudo->SetBackColor(kOpenBack);
  w_.lab_ManKakudo->setEnabled(true);
  w_.lab_ManDo->setEnabled(true);
}

void frm_Input::CloseAngleEntry() {
  w_.txt_InputKakudo->SetBackColor(kClosedBack);
  w_.txt_InputKakudo->setEnabled(false);
  w_.lab_ManKakudo->setEnabled(false);
  w_.lab_ManDo->setEnabled(false);
}

}  // namespace shotcalc
