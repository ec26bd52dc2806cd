// Shot tables: one press of the calculate button Command1 a case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "in_memory_form.h"

namespace shot_cases {

// The message boxes of one press as a table writes them: ICON/TITLE/WINDOW:TEXT each, joined
// by " || ", a CR LF in a text written as the two characters \n.
std::string MessagesText(const std::vector<shotcalc::ShownMessage>& shown,
                         std::string_view exeName);

// A colour as #RRGGBB.
std::string ColorText(shotcalc::Rgb color);

}  // namespace shot_cases
