// The characters' built-in club tables: thirteen full carries in yards, longest first, and the
// trajectory class each table selects when it is loaded.
#include <algorithm>
#include <array>

#include "club_carry.h"

namespace shotcalc {

namespace {

using CarryTable = std::array<std::int16_t, 13>;

constexpr std::int16_t kMiddle = 1;
constexpr std::int16_t kHigh = 2;

constexpr CarryTable kTable1{300, 278, 257, 243, 224, 211, 196, 183, 170, 157, 139, 116, 93};
constexpr CarryTable kTable3{277, 257, 238, 226, 209, 197, 185, 173, 161, 149, 132, 111, 89};
constexpr CarryTable kTable4{272, 253, 235, 223, 206, 194, 182, 171, 159, 148, 131, 110, 88};
constexpr CarryTable kTable5{274, 255, 237, 225, 207, 195, 183, 172, 160, 149, 132, 110, 89};
constexpr CarryTable kTable6{262, 244, 227, 216, 200, 189, 178, 167, 156, 145, 129, 108, 87};

}  // namespace

void ClubCarry::SetGerData1() {
  GerData = kTable1;
  frm_Input_.op_Chr().Select(kHigh);
}

void ClubCarry::SetGerData3() {
  GerData = kTable3;
  frm_Input_.op_Chr().Select(kHigh);
}

void ClubCarry::SetGerData4() {
  GerData = kTable4;
  frm_Input_.op_Chr().Select(kMiddle);
}

void ClubCarry::SetGerData5() {
  GerData = kTable5;
  frm_Input_.op_Chr().Select(kMiddle);
}

void ClubCarry::SetGerData6() {
  GerData = kTable6;
  frm_Input_.op_Chr().Select(kMiddle);
}

}  // namespace shotcalc
