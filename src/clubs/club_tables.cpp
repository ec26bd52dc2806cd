// The five table loaders: each loads its table of the character list into GerData, then
// selects the table's trajectory class.
#include "characters.h"
#include "club_carry.h"

namespace shotcalc {

void ClubCarry::Load(const ClubTable& table) {
  GerData = table.carries;
  frm_Input_.op_Chr().Select(table.trajectory);
}

void ClubCarry::SetGerData1() { Load(kTable1); }
void ClubCarry::SetGerData3() { Load(kTable3); }
void ClubCarry::SetGerData4() { Load(kTable4); }
void ClubCarry::SetGerData5() { Load(kTable5); }
void ClubCarry::SetGerData6() { Load(kTable6); }

}  // namespace shotcalc
