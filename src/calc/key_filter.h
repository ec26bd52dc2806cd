// The keystroke rule of the five number boxes.
#pragma once

#include <cstdint>
#include <string_view>

namespace shotcalc {

// Character code of backspace; a code set to 0 drops the key.
inline constexpr std::int16_t kKeyBackspace = 8;

// Lets the ten ASCII digits, one decimal point and backspace through; sets KeyAscii to 0 for
// anything else. A comma, the decimal sign of many keyboards, becomes the point and is let
// through on the same terms. text is the box's whole text before the key takes effect.
void FilterNumberKey(std::string_view text, std::int16_t& KeyAscii);

}  // namespace shotcalc
