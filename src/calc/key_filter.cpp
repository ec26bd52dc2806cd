#include "key_filter.h"

namespace shotcalc {

void FilterNumberKey(std::string_view text, std::int16_t& KeyAscii) {
  if (KeyAscii >= '0' && KeyAscii <= '9') return;
  if (KeyAscii != '.') {
    if (KeyAscii != kKeyBackspace) KeyAscii = 0;
    return;
  }
  // A second point is refused even when the point already there is selected.
  if (text.find('.') != std::string_view::npos) KeyAscii = 0;
}

}  // namespace shotcalc
