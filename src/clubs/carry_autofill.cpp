// The carry auto-fill: the chosen character's table gives the club for the distance to the cup.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "characters.h"
#include "club_carry.h"
#include "number_text.h"

namespace shotcalc {

namespace {

// The distance text rounded down to a whole number of yards, or none when it is not a number
// or its whole part lies outside 16 bits.
std::optional<std::int16_t> WholeYards(std::string_view text) {
  const std::optional<double> value = ParseDouble(text);
  if (!value) return std::nullopt;
  const double whole = std::floor(*value);
  if (whole < std::numeric_limits<std::int16_t>::min() ||
      whole > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(whole);
}

}  // namespace

void ClubCarry::Load(const ClubTable& table) {
  GerData = table.carries;
  frm_Input_.op_Chr().Select(table.trajectory);
}

void ClubCarry::SetGerCarry() {
  // なし, ジャスミン and numbers outside the list load nothing: the table loaded last stays.
  const Character* chosen = CharacterOf(project_.ChrSelNo);
  if (chosen != nullptr && chosen->table != nullptr) Load(*chosen->table);

  const std::string text = frm_Input_.txt_ForCup().Text();
  if (text.empty()) return;
  const std::optional<std::int16_t> d = WholeYards(text);
  if (!d) return;

  // Interval k holds G(k+1) <= d <= G(k), with G(13) = 0. The intervals share their ends, so
  // the order of trying settles the boundaries: longest carry first for a higher green,
  // shortest first for a lower one.
  const bool higher = frm_Input_.op_UpDown().Value(0);
  auto lowerEnd = [this](int k) { return k == 12 ? std::int16_t{0} : GerData[k + 1]; };
  for (int step = 0; step <= 12; ++step) {
    const int k = higher ? step : 12 - step;
    if (lowerEnd(k) <= *d && *d <= GerData[k]) {
      frm_Input_.txt_GerCarry().SetText(std::to_string(GerData[k]));
      return;
    }
  }
}

void ClubCarry::op_UpDown_GotFocus(std::int16_t /*index*/) { SetGerCarry(); }

void ClubCarry::op_UpDown_MouseUp(std::int16_t /*index*/) {
  frm_Input_.txt_UpDown().SetText("");
  SetGerCarry();
}

void ClubCarry::txt_GerCarry_GotFocus() { SetGerCarry(); }

}  // namespace shotcalc
