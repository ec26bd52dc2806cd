// The layout of the main window frm_Input: every control with its kind, its place and size in
// twips, its text, font, colour and notes, as one table the window builds itself from.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace shotcalc::layout {

// 15 twips to one logical pixel; Qt scales logical pixels on high-density screens.
inline constexpr int kTwipsPerPixel = 15;
// The client area, below the menu bar.
inline constexpr int kClientWidth = 6360;
inline constexpr int kClientHeight = 7725;

enum class Kind {
  Frame,     // a captioned frame holding other controls
  Label,     // a text
  TextBox,   // a number box: right-aligned, the input method off, the keystroke rule on its keys
  Option,    // an option button of a group
  CheckBox,  // the check box
  Button,    // a command button
  HotSpot,   // a clickable area with nothing drawn
};

struct Font {
  double points = 0;  // 0: the window's default font
  bool bold = false;
  bool italic = false;
};
inline constexpr Font kDefault{};
constexpr Font Pt(double points) { return {points, false, false}; }
constexpr Font Bold(double points) { return {points, true, false}; }
constexpr Font BoldItalic(double points) { return {points, true, true}; }

// #RRGGBB; the text colour, for a button its face, for a text box its background.
inline constexpr std::int32_t kNoColor = -1;

// The notes of a control, combined with |.
enum Note : unsigned {
  kPlain = 0,
  kAutoSize = 1 << 0,  // sizes itself to its text; the size given is its size in the layout
  kCentred = 1 << 1,   // text centred
  kRight = 1 << 2,     // text right-aligned
  kHidden = 1 << 3,    // hidden at load
  kSelected = 1 << 4,  // the selected option of its group at load
};

struct Control {
  std::string_view name;  // "txt_UpDown", "op_UpDown(0)": arrays with their index
  Kind kind;
  std::string_view in;  // the containing frame; empty: the client area
  int left, top, width, height;
  std::string_view text;
  Font font;
  std::int32_t color;
  unsigned notes;
  std::string_view speech;  // what a screen reader says, when the text does not say it
};

// A cell of the direction grid: index = 4 x row + column, the arrow's direction counted
// counter-clockwise from pointing right, the picture's place and size and the option's place.
struct Cell {
  int index;
  double degrees;
  int pictLeft, pictTop, pictWidth, pictHeight;
  int optLeft, optTop;
  std::string_view speech;
};
inline constexpr int kCellOptionSize = 180;
inline constexpr std::string_view kGridFrame = "Frame2";

// A result label and the fixed labels beside it on the screen: the heading that names it, the
// unit after it (empty: none), and words a screen reader adds to the heading for this label.
struct ResultHeading {
  std::string_view result;
  std::string_view heading;
  std::string_view unit;
  std::string_view aside;
};

// Every control but the cells, each frame before what it holds.
std::span<const Control> Controls();
std::span<const Cell> Cells();
// The result labels in the order the calculation writes them, with their headings.
std::span<const ResultHeading> ResultHeadings();
// The control of that name, or null.
const Control* ControlNamed(std::string_view name);

// "op_UpDown(0)" is element 0 of the array "op_UpDown"; a control outside an array has -1.
std::string_view BaseName(std::string_view name);
int IndexOf(std::string_view name);

}  // namespace shotcalc::layout
