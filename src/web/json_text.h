// A little JSON writing for what the page and the window's code say to each other.
#pragma once

#include <string>
#include <string_view>

#include "controls.h"

namespace shotcalc::json {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string Quote(std::string_view text);
// "#RRGGBB" as a JSON string.
std::string Colour(Rgb color);
// A number of pixels, shortest form.
std::string Number(double value);

}  // namespace shotcalc::json
