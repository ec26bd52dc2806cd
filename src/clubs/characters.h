// The game's characters and their built-in club tables: one list, from which the carry
// auto-fill loads its table and the character window names the choice and presets the
// trajectory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace shotcalc {

// The trajectory classes: the index of their button in op_Chr.
inline constexpr std::int16_t kLowTrajectory = 0;
inline constexpr std::int16_t kMiddleTrajectory = 1;
inline constexpr std::int16_t kHighTrajectory = 2;

// A club table: thirteen full carries in yards, longest first, strictly descending, and the
// trajectory class that loading it selects.
struct ClubTable {
  std::array<std::int16_t, 13> carries;
  std::int16_t trajectory;
};

// The tables, numbered after the first character that uses each: ディーノ (2) shares the
// first.
inline constexpr ClubTable kTable1{{300, 278, 257, 243, 224, 211, 196, 183, 170, 157, 139, 116, 93},
                                   kHighTrajectory};
inline constexpr ClubTable kTable3{{277, 257, 238, 226, 209, 197, 185, 173, 161, 149, 132, 111, 89},
                                   kHighTrajectory};
inline constexpr ClubTable kTable4{{272, 253, 235, 223, 206, 194, 182, 171, 159, 148, 131, 110, 88},
                                   kMiddleTrajectory};
inline constexpr ClubTable kTable5{{274, 255, 237, 225, 207, 195, 183, 172, 160, 149, 132, 110, 89},
                                   kMiddleTrajectory};
inline constexpr ClubTable kTable6{{262, 244, 227, 216, 200, 189, 178, 167, 156, 145, 129, 108, 87},
                                   kMiddleTrajectory};

// Where the character window lists a character, in twips within its frame: the top of its
// option button, and the top and width of its name. The rows are not evenly spaced, so each
// character carries its own.
struct CharacterRow {
  int optionTop;
  int nameTop;
  int nameWidth;
};

struct Character {
  std::string_view name;  // as the character window lists it
  // The table the carry fill loads; null: none, the table loaded last stays.
  const ClubTable* table;
  // What closing the character window selects in op_Chr; none for "なし". For ティアナ and
  // ユキノ it differs from their table's, which replaces it at the next fill.
  std::optional<std::int16_t> trajectory;
  CharacterRow row;
};

// The characters in the order of the character window; the index is ChrSelNo. Adding one is
// one line here (and its table above, unless it shares one).
// clang-format off
inline constexpr Character kCharacters[] = {
// name          table     trajectory at closing  row: option top  name top  name width
{"なし",         nullptr,  std::nullopt,          {1005,           1020,     300}},
{"サファイア",   &kTable1, kHighTrajectory,       {1365,           1380,     780}},
{"ディーノ",     &kTable1, kHighTrajectory,       {1725,           1755,     600}},  // サファイア's table
{"ティアナ",     &kTable3, kMiddleTrajectory,     {2100,           2115,     615}},
{"ユキノ",       &kTable4, kHighTrajectory,       {2460,           2490,     480}},
{"キッド",       &kTable5, kMiddleTrajectory,     {2835,           2850,     435}},
{"ユミン",       &kTable6, kMiddleTrajectory,     {3195,           3225,     450}},
{"ジャスミン",   nullptr,  kMiddleTrajectory,     {3570,           3585,     750}},
};
// clang-format on

// ChrSelNo is a 16-bit number, and the character window stacks its rows downwards.
constexpr bool RowsGoDown() {
  for (std::size_t i = 1; i < std::size(kCharacters); ++i) {
    if (kCharacters[i].row.optionTop <= kCharacters[i - 1].row.optionTop) return false;
  }
  return true;
}
static_assert(std::size(kCharacters) <= 32767, "ChrSelNo is a 16-bit number");
static_assert(RowsGoDown(), "each character's row stands below the one before");

// The character of that ChrSelNo, or null for a number outside the list.
constexpr const Character* CharacterOf(std::int16_t chrSelNo) {
  if (chrSelNo < 0 || static_cast<std::size_t>(chrSelNo) >= std::size(kCharacters)) return nullptr;
  return &kCharacters[chrSelNo];
}

}  // namespace shotcalc
