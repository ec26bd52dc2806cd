// The layout of the character window frm_option in twips, as one table the window builds
// itself from: the window, its frame, note and close button; each character's row is its own,
// in the list of characters.
#pragma once

#include <iterator>
#include <string_view>

#include "characters.h"
#include "controls.h"

namespace shotcalc::option_layout {

// The client area and its top-left corner on the screen, whatever the main window's place.
inline constexpr int kClientWidth = 2010;
inline constexpr int kClientHeight = 4500;
inline constexpr int kScreenLeft = 4740;
inline constexpr int kScreenTop = 3330;

struct Control {
  std::string_view name;
  int left, top, width, height;
  std::string_view text;  // "\n" breaks a line
};

// clang-format off
// name         left  top   width height text
inline constexpr Control kFrame1{
 "Frame1",      165,  300,  1680, 3510,  "キャラクター選択"};
inline constexpr Control kCommand1{
 "Command1",    338,  3960, 1335, 435,   "閉じる"};
// in Frame1
inline constexpr Control kLabel1{
 "Label1",      75,   300,  495,  180,   "ビッグナグナムと\nグラスカッターの\nデータを読込"};
// clang-format on
// Label1's text colour.
inline constexpr Rgb kNoteColor{0xFF, 0x00, 0x00};

// The character rows in Frame1, top to bottom, as each character of kCharacters places its
// own (characters.h): op_ChrSel(i) stands at kOptionLeft and the row's optionTop,
// kOptionSize square; lab_chrName(i) at kNameLeft and nameTop, nameWidth x kNameHeight.
inline constexpr int kOptionLeft = 135;
inline constexpr int kOptionSize = 225;
inline constexpr int kNameLeft = 435;
inline constexpr int kNameHeight = 180;

// The frame as drawn ends above its last row, which would be cut off and could not be
// clicked: the frame grows to hold it with this much room below, and the close button and
// the window move down by as much.
inline constexpr int kRowRoomBelow = 90;
constexpr int Growth() {
  const int needed =
      std::rbegin(kCharacters)->row.optionTop + kOptionSize + kRowRoomBelow - kFrame1.height;
  return needed > 0 ? needed : 0;
}

}  // namespace shotcalc::option_layout
