// The manual wind-angle mode: with chk_ManuHuukou ticked the direction grid keeps its two left
// columns and the angle box takes the place of the others.
#include <QColor>

#include "frm_input.h"
#include "widgets.h"

namespace shotcalc {

namespace {

// Columns 2 and 3 of the grid, which the mode hides, in the order they are hidden and shown.
constexpr std::array<std::size_t, 8> kRightColumns = {2, 6, 10, 14, 3, 7, 11, 15};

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
  opHuukou_.Select(0);
}

void frm_Input::CellRule(std::int16_t i) {
  if (chkManuHuukou_.Value() == 0) return;
  switch (i) {
    case 0:
    case 4:
    case 8:
    case 12:
      CloseAngleEntry();
      break;
    case 1:
    case 5:
    case 9:
    case 13:
      OpenAngleEntry();
      break;
    default:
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
