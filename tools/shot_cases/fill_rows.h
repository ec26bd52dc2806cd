// Fill tables: the carry auto-fill run one or more times on a freshly started program.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace shot_cases {

// The ChrSelNo column: one or more 16-bit whole numbers, comma-separated ("5,0").
std::optional<std::vector<std::int16_t>> ParseChrSelNos(std::string_view text);

}  // namespace shot_cases
