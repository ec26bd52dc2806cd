#include "key_filter.h"

namespace shotcalc {

void FilterNumberKey(std::string_view text, std::int16_t& KeyAscii) {
  if (KeyAscii >= '0' && KeyAscii <= '9') return;
  // Dropping the comma would turn 12,5 into 125 without a word; the box holds only points.
  if (KeyAscii == ',') KeyAscii = '.';
  if (KeyAscii != '.') {
    if (KeyAscii != kKeyBackspace) KeyAscii = 0;
    return;
  }
  // A second point is refused even when the point already there is selected.
  if (text.find('.') != std::string_view::npos) KeyAscii = 0;
}

}  // namespace shotcalc
