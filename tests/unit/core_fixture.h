// The freshly started in-memory program, with the steps the core's tests take on it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "in_memory_program.h"

namespace shotcalc::testing {

// A number text as the name of a table row: "0.5" is "0point5", "" is "empty".
inline std::string RowName(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  for (const char c : text) name += (c == '.') ? std::string("point") : std::string(1, c);
  return name;
}

// A box's text as a failing row prints it: in double quotes, with its line breaks, tabs and
// other control characters written as escapes, so that "" and " " tell apart.
inline std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '"':
        quoted += "\\\"";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          constexpr char kHex[] = "0123456789ABCDEF";
          quoted += "\\x";
          quoted += kHex[(c >> 4) & 0xF];
          quoted += kHex[c & 0xF];
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

struct CoreFixture : InMemoryProgram {
  // Types a shot into the boxes, as the user would before pressing calculate.
  void Enter(std::string height, std::string distance, std::string carry, std::string wind) {
    form.txt_UpDown().SetText(height);
    form.txt_ForCup().SetText(distance);
    form.txt_GerCarry().SetText(carry);
    form.txt_Wind().SetText(wind);
  }

  // The six result captions, joined by "|".
  std::string Results() {
    std::string joined;
    for (const WrittenLabel& label : kResultLabels) {
      if (&label != &kResultLabels[0]) joined += "|";
      joined += form.Label(label).Caption();
    }
    return joined;
  }
};

}  // namespace shotcalc::testing
