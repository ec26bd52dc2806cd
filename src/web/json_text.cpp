/*
 * Builds JSON values as text by hand, each function returning one complete value that callers join
 * into objects and arrays themselves.
 */
#include "json_text.h"

#include <cstdio>

namespace shotcalc::json {

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        // Unsigned, because the bytes of a multi-byte UTF-8 character are negative where char is
        // signed and would be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

std::string Colour(Rgb color) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%02X%02X%02X\"", color.r, color.g, color.b);
  return text;
}

std::string Number(double value) {
  // Six significant digits: 7.0 gives 7, 10.0 / 3 gives 3.33333.
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace shotcalc::json
