/*
 * Holds the window's layout as three constant tables (controls, direction cells, result headings)
 * and hands them out as read-only spans. The tables refer to one another, and to the grid and
 * result-label constants, by name or by position, so constexpr checks compare them and an edit
 * that fails a check stops the build. Lookups by name walk the control table from the top.
 * BaseName and IndexOf read no table: they split a name such as "op_Chr(2)" into its group and its
 * number.
 */
#include "control_table.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "controls.h"
#include "direction_grid.h"

namespace shotcalc::layout {
namespace {

// Short names keep each row of the table on one line. The third column of a row names the frame
// that holds the control, with an empty name for the window itself, and a frame's own row stands
// above the rows inside it: Frame2 lies in Frame1, which lies in fr_DataInput. Left and top count
// from the corner of that container, so op_Chr(0) at top 720 sits inside Frame3, which is 1005
// high and itself starts at 2085.
constexpr Kind Frame = Kind::Frame, Label = Kind::Label, TextBox = Kind::TextBox,
               Option = Kind::Option, CheckBox = Kind::CheckBox, Button = Kind::Button,
               HotSpot = Kind::HotSpot;
// Marks the rows that name no colour. It is kNoColor under a shorter name, so code that reads the
// colour column has to compare with kNoColor before it uses the value as a colour.
constexpr std::int32_t none = kNoColor;

// clang-format off
constexpr std::array kControls = std::to_array<Control>({
// name                  kind      in              left  top   width height text                   font                colour    notes                          speech
// --- on the window itself
{"fr_DataInput",         Frame,    "",             150,  165,  3705, 7515, "データ入力",           BoldItalic(12),     0x0000FF, kPlain,                        ""},
{"Frame4",               Frame,    "",             3885, 165,  2325, 4800, "計算結果",             BoldItalic(12),     0xFF0000, kPlain,                        ""},
{"Command1",             Button,   "",             4200, 5055, 1695, 645,  "",                     kDefault,           0xC0FFC0, kPlain,                        ""},  // calculate
{"Command3",             Button,   "",             4200, 5887, 1695, 645,  "",                     kDefault,           0xFFFFC0, kPlain,                        ""},  // clear
{"Command2",             Button,   "",             4200, 6720, 1695, 645,  "",                     kDefault,           0xFFC0FF, kPlain,                        ""},  // quit
{"Label25",              Label,    "",             4680, 7485, 570,  180,  "制作 ： ",             kDefault,           none,     kAutoSize,                     ""},
{"Label30",              Label,    "",             5175, 7470, 990,  195,  "(有)ツユクサ舎",       Bold(9.75),         0xFF00FF, kAutoSize,                     ""},
{"btn_option",           HotSpot,  "",             6045, 7515, 285,  300,  "",                     kDefault,           none,     kPlain,                        "キャラクター選択"},
// --- inside fr_DataInput
{"Label10",              Label,    "fr_DataInput", 195,  360,  1005, 240,  "高低差 ： ",           Pt(12),             none,     kAutoSize | kCentred,          ""},
{"lab_UpDown(0)",        Label,    "fr_DataInput", 1530, 270,  345,  180,  "高い",                 kDefault,           0xFF0000, kAutoSize,                     ""},
{"op_UpDown(0)",         Option,   "fr_DataInput", 1875, 270,  240,  180,  "",                     kDefault,           none,     kSelected,                     "高い"},
{"lab_UpDown(1)",        Label,    "fr_DataInput", 1515, 525,  345,  180,  "低い",                 kDefault,           0x0000FF, kAutoSize,                     ""},
{"op_UpDown(1)",         Option,   "fr_DataInput", 1890, 525,  240,  180,  "",                     kDefault,           none,     kPlain,                        "低い"},
{"txt_UpDown",           TextBox,  "fr_DataInput", 2310, 270,  1035, 420,  "",                     Pt(14.25),          none,     kPlain,                        "高低差"},
{"Label11",              Label,    "fr_DataInput", 3435, 405,  165,  285,  "ｙ",                   Pt(14.25),          none,     kAutoSize | kCentred,          ""},
{"Label13",              Label,    "fr_DataInput", 180,  997,  2025, 240,  "カップまでの距離 ： ", Pt(12),             none,     kAutoSize | kCentred,          ""},
{"txt_ForCup",           TextBox,  "fr_DataInput", 2310, 907,  1035, 420,  "",                     Pt(14.25),          none,     kPlain,                        "カップまでの距離"},
{"Label14",              Label,    "fr_DataInput", 3420, 1042, 165,  285,  "ｙ",                   Pt(14.25),          none,     kAutoSize | kCentred,          ""},
{"Label15",              Label,    "fr_DataInput", 180,  1635, 1695, 240,  "ギアの飛距離 ： ",     Pt(12),             none,     kAutoSize | kCentred,          ""},
{"txt_GerCarry",         TextBox,  "fr_DataInput", 2310, 1545, 1035, 420,  "",                     Pt(14.25),          none,     kPlain,                        "ギアの飛距離"},
{"Label16",              Label,    "fr_DataInput", 3420, 1680, 165,  285,  "ｙ",                   Pt(14.25),          none,     kAutoSize | kCentred,          ""},
{"Frame3",               Frame,    "fr_DataInput", 60,   2085, 3540, 1005, "キャラクター弾道",     Pt(12),             none,     kPlain,                        ""},
{"Frame1",               Frame,    "fr_DataInput", 45,   3105, 3540, 4320, "風",                   Pt(14.25),          none,     kPlain,                        ""},
// --- inside Frame3
{"lab_ChrSel",           Label,    "Frame3",       180,  285,  1530, 165,  "",                     Bold(8.25),         0xFF00FF, kAutoSize,                     ""},
{"lab_ChrDandou(0)",     Label,    "Frame3",       818,  495,  195,  195,  "低",                   Pt(9.75),           0x0000FF, kAutoSize,                     ""},
{"lab_ChrDandou(1)",     Label,    "Frame3",       1703, 495,  195,  195,  "中",                   Pt(9.75),           0xFF8000, kAutoSize,                     ""},
{"lab_ChrDandou(2)",     Label,    "Frame3",       2588, 495,  195,  195,  "高",                   Pt(9.75),           0xFF0000, kAutoSize,                     ""},
{"op_Chr(0)",            Option,   "Frame3",       825,  720,  180,  180,  "",                     kDefault,           none,     kPlain,                        "低"},
{"op_Chr(1)",            Option,   "Frame3",       1710, 735,  180,  180,  "",                     kDefault,           none,     kSelected,                     "中"},
{"op_Chr(2)",            Option,   "Frame3",       2595, 720,  180,  180,  "",                     kDefault,           none,     kPlain,                        "高"},
// --- inside Frame1
{"Label1",               Label,    "Frame1",       255,  345,  750,  240,  "風速 ： ",             Pt(12),             none,     kAutoSize,                     ""},
{"txt_Wind",             TextBox,  "Frame1",       1200, 255,  1035, 420,  "",                     Pt(14.25),          none,     kPlain,                        "風速"},
{"Label9",               Label,    "Frame1",       2460, 390,  285,  285,  "ｍ",                   Pt(14.25),          none,     kAutoSize | kCentred,          ""},
{"Frame2",               Frame,    "Frame1",       135,  750,  3285, 3480, "風向",                 Pt(12),             none,     kPlain,                        ""},
// --- inside Frame2 (the sixteen cells are in the grid table below)
{"chk_ManuHuukou",       CheckBox, "Frame2",       240,  315,  1290, 250,  "風向角入力",           kDefault,           none,     kPlain,                        ""},
{"Label2",               Label,    "Frame2",       285,  690,  390,  195,  "真風",                 Pt(9.75),           none,     kAutoSize | kCentred,          ""},
{"Label3",               Label,    "Frame2",       1035, 690,  420,  195,  "30度",                 Pt(9.75),           none,     kAutoSize | kCentred,          ""},
{"Label4",               Label,    "Frame2",       1875, 690,  420,  195,  "45度",                 Pt(9.75),           none,     kAutoSize | kCentred,          ""},
{"Label5",               Label,    "Frame2",       2700, 690,  420,  195,  "60度",                 Pt(9.75),           none,     kAutoSize | kCentred,          ""},
{"lab_ManHuukou",        Label,    "Frame2",       510,  690,  720,  180,  "風向指定",             kDefault,           none,     kAutoSize | kHidden,           ""},
{"lab_ManKakudo",        Label,    "Frame2",       1905, 705,  720,  180,  "角度指定",             kDefault,           none,     kAutoSize | kHidden,           ""},
{"txt_InputKakudo",      TextBox,  "Frame2",       1755, 930,  1035, 420,  "",                     Pt(14.25),          0xE0E0E0, kHidden,                       "風向の角度"},
{"lab_ManDo",            Label,    "Frame2",       2895, 1095, 180,  180,  "度",                   kDefault,           none,     kAutoSize | kHidden,           ""},
// --- inside Frame4 (results)
{"Label12",              Label,    "Frame4",       135,  375,  1080, 240,  "パワー[％]",           Pt(12),             none,     kAutoSize,                     ""},
{"lab_AnserPawer",       Label,    "Frame4",       135,  750,  1365, 285,  "",                     Bold(14.25),        0xFF0000, kRight,                        ""},
{"Label18",              Label,    "Frame4",       1575, 802,  180,  180,  "％",                   kDefault,           none,     kAutoSize,                     ""},
{"Label17",              Label,    "Frame4",       135,  1155, 1530, 240,  "風の影響[マス]",       Pt(12),             none,     kAutoSize,                     ""},
{"lab_AnserLR",          Label,    "Frame4",       375,  1560, 90,   240,  "",                     Bold(12),           0x0000FF, kAutoSize,                     ""},
{"lab_AnserMass",        Label,    "Frame4",       705,  1523, 795,  285,  "",                     Bold(14.25),        0xFF0000, kRight,                        ""},
{"Label22",              Label,    "Frame4",       1575, 1575, 690,  180,  "マス移動",             kDefault,           none,     kAutoSize,                     ""},
{"Frame5",               Frame,    "Frame4",       120,  2070, 2130, 2625, "参　考",               kDefault,           none,     kPlain,                        ""},
// --- inside Frame5
{"Label21",              Label,    "Frame5",       120,  300,  780,  195,  "■飛距離",             Pt(9.75),           none,     kAutoSize,                     ""},
{"Label24",              Label,    "Frame5",       210,  570,  1095, 180,  "・風による増減",       kDefault,           none,     kAutoSize,                     ""},
{"lab_AnserWindLen",     Label,    "Frame5",       810,  878,  735,  225,  "",                     Pt(11.25),          0x0000FF, kRight,                        ""},
{"Label26",              Label,    "Frame5",       1650, 900,  345,  180,  "Yard",                 kDefault,           none,     kAutoSize,                     ""},
{"Label27",              Label,    "Frame5",       210,  1230, 1455, 180,  "・高低差による増減",   kDefault,           none,     kAutoSize,                     ""},
{"lab_AnserUpDownLen",   Label,    "Frame5",       810,  1523, 735,  225,  "",                     Pt(11.25),          0x0000FF, kRight,                        ""},
{"Label29",              Label,    "Frame5",       1680, 1545, 345,  180,  "Yard",                 kDefault,           none,     kAutoSize,                     ""},
{"Label23",              Label,    "Frame5",       120,  1890, 765,  195,  "■その他",             Pt(9.75),           none,     kAutoSize,                     ""},
{"Label28",              Label,    "Frame5",       210,  2250, 870,  180,  "・ラジアン ：",        kDefault,           none,     kAutoSize,                     ""},
{"lab_deg",              Label,    "Frame5",       1155, 2228, 735,  225,  "",                     Pt(11.25),          0x0000FF, kPlain,                        ""},
});

// The direction grid, in Frame2. Rows from the top: towards the left and upward; up and towards
// the left and downward; towards the right and upward; down and towards the right and downward.
// Columns from the left: straight, 30, 45 and 60 degrees off the horizontal.
constexpr std::array kCells = std::to_array<Cell>({
// cell degrees  picture: left  top   width height  option: left  top   speech
{0,    180,              330,  900,  300,  270,             390,  1200, "左"},
{1,    150,              1095, 900,  300,  255,             1160, 1200, "左上30度"},
{2,    135,              1950, 900,  270,  270,             1990, 1200, "左上45度"},
{3,    120,              2790, 885,  255,  300,             2820, 1200, "左上60度"},
{4,    90,               345,  1545, 270,  300,             390,  1860, "上"},
{5,    210,              1095, 1575, 300,  255,             1160, 1860, "左下30度"},
{6,    225,              1950, 1560, 270,  270,             1990, 1860, "左下45度"},
{7,    240,              2790, 1545, 255,  300,             2820, 1860, "左下60度"},
{8,    0,                330,  2235, 300,  270,             390,  2520, "右"},
{9,    30,               1095, 2250, 300,  255,             1160, 2520, "右上30度"},
{10,   45,               1950, 2235, 270,  270,             1990, 2520, "右上45度"},
{11,   60,               2790, 2220, 255,  300,             2820, 2520, "右上60度"},
{12,   270,              345,  2895, 270,  300,             390,  3195, "下"},
{13,   330,              1095, 2925, 300,  255,             1160, 3195, "右下30度"},
{14,   315,              1950, 2910, 270,  270,             2010, 3180, "右下45度"},
{15,   300,              2790, 2895, 255,  300,             2820, 3195, "右下60度"},
});

// Each result label with the fixed label that heads it on the screen and the one after it
// that gives its unit: a screen reader names the results and sums them up in the headings'
// own words. The side word takes the drift's heading.
constexpr std::array kResultHeadings = std::to_array<ResultHeading>({
// result                heading    unit       aside
{"lab_AnserPawer",       "Label12", "Label18", ""},
{"lab_AnserMass",        "Label17", "Label22", ""},
{"lab_AnserLR",          "Label17", "",        "の向き"},
{"lab_AnserWindLen",     "Label24", "Label26", ""},
{"lab_AnserUpDownLen",   "Label27", "Label29", ""},
{"lab_deg",              "Label28", "",        ""},
});
// clang-format on

constexpr bool IsLabel(std::string_view name) {
  // The checks below run at compile time and cannot call ControlNamed, which is not constexpr, so
  // the table is walked here directly.
  for (const Control& c : kControls) {
    // The first row with the name decides. A frame or a text box of that name gives false, just as
    // an absent name does.
    if (c.name == name) return c.kind == Kind::Label;
  }
  // A misspelt name in a heading row ends up here and so fails the static_assert below.
  return false;
}

// Ties kResultHeadings to two other tables: row i must name the same label as kResultLabels[i],
// and the names it uses must be labels of kControls. Code may therefore walk the headings and the
// result labels with one index. The aside text is not compared with anything.
constexpr bool HeadingsNameTheResultsInOrder() {
  // The sizes are compared first so that the loop can index kResultLabels with i and stay within
  // it.
  if (kResultHeadings.size() != std::size(kResultLabels)) return false;
  for (std::size_t i = 0; i < kResultHeadings.size(); ++i) {
    const ResultHeading& h = kResultHeadings[i];
    // The same heading may serve several results: Label17 heads both lab_AnserMass and
    // lab_AnserLR. Only the result column has to follow the order of kResultLabels.
    if (h.result != kResultLabels[i].name || !IsLabel(h.result) || !IsLabel(h.heading))
      return false;
    // An empty unit is allowed, as for lab_AnserLR and lab_deg, which have no unit label after
    // them. Only a unit that is given has to be a label.
    if (!h.unit.empty() && !IsLabel(h.unit)) return false;
  }
  return true;
}
// Adding, removing or moving a result label means making the same change in kResultHeadings, or
// the build stops here.
static_assert(HeadingsNameTheResultsInOrder(),
              "one heading per result label, in the order of kResultLabels, each a label of the "
              "layout");

// Makes the position of a row and its index field the same number, so that Cells()[n] is the cell
// with index n and no search is needed.
constexpr bool CellsInIndexOrder() {
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    // A swapped, repeated or skipped index shows up at the first row out of place: with rows 5 and
    // 6 exchanged, i = 5 meets index 6 and the check fails.
    if (kCells[i].index != static_cast<int>(i)) return false;
  }
  // The loop alone would accept a table that is cut short, since its remaining rows still match
  // their positions. Comparing with kCellCount rules that out, and rules out extra rows too.
  return kCells.size() == grid::kCellCount;
}
static_assert(CellsInIndexOrder(), "one row per cell of the direction grid, in index order");

// How far an arrow drawn in that direction is turned off the horizontal.
constexpr int OffTheHorizontal(double degrees) {
  // Opposite directions have the same tilt, so half turns are dropped first: 210 becomes 30 and
  // 270 becomes 90. The cast cuts off fractions, and the angle is expected to be zero or more, as
  // in kCells, because % keeps a negative sign.
  const int turned = static_cast<int>(degrees) % 180;
  // Past the vertical the arrow leans back towards the horizontal on the other side: 150 gives 30,
  // and 315, already reduced to 135, gives 45. The result for the angles of kCells lies between 0
  // and 90.
  return turned <= 90 ? turned : 180 - turned;
}

// Compares the degrees of each cell with the column that the grid constants give for its index.
// Only the tilt is compared, not the quadrant: 30, 150, 210 and 330 all count as 30, so the
// direction itself rests on the table row and its speech text.
constexpr bool ArrowsTurnedByTheirColumns() {
  for (const Cell& cell : kCells) {
    // The grid functions are given the index as a 16-bit number, while Cell's index is compared as
    // an int above. The indexes run from 0 to 15, so the cast loses nothing.
    const auto index = static_cast<std::int16_t>(cell.index);
    const int off = OffTheHorizontal(cell.degrees);
    const bool straight = grid::Column(index) == grid::kStraightColumn;
    // The straight column holds both horizontal and vertical arrows, so 0 and 90 are both right
    // there: cell 0 at 180 degrees gives 0 and cell 4 at 90 gives 90. The turned columns have one
    // angle each: cell 7 at 240 degrees gives 60 and must match the angle of its column.
    if (straight ? off != 0 && off != 90 : off != grid::ColumnDegrees(index)) return false;
  }
  return true;
}
static_assert(ArrowsTurnedByTheirColumns(),
              "each arrow is turned off the horizontal by its column's angle");

// The headings of the turned columns name their angles: "30度" over column 1.
constexpr bool HeadingNamesItsAngle(std::string_view heading, int degrees) {
  // Reads the number out of a heading's caption and compares it with the column's angle, so that
  // the words on the screen and the constants used for the grid cannot drift apart.
  for (const Control& c : kControls) {
    if (c.name != heading) continue;
    std::string_view text = c.text;
    // Without the degree sign at its end the caption is not taken as an angle, even if the number
    // in it is right.
    if (!text.ends_with("度")) return false;
    // The sign may take several bytes, so its length is measured from the literal rather than
    // written as 1. What is left of "30度" is "30".
    text.remove_suffix(std::string_view("度").size());
    int value = 0;
    for (const char digit : text) {
      // Only the plain digits 0 to 9 pass. A space, a sign or a full-width digit in the caption
      // makes the check fail.
      if (digit < '0' || digit > '9') return false;
      // Builds the number from the left: "45" gives 4, then 4 * 10 + 5 = 45.
      value = value * 10 + (digit - '0');
    }
    // A caption of the sign alone leaves no digits and a value of 0, which would otherwise pass
    // for a column of 0 degrees.
    return !text.empty() && value == degrees;
  }
  // No row has that name, so renaming one of the three heading labels in the table also stops the
  // build.
  return false;
}
// The straight column is left out because its heading, Label2, is a word and holds no angle. To
// change the angle of a turned column, change the caption here, the constant in the grid and the
// degrees of the column's four cells together.
static_assert(HeadingNamesItsAngle("Label3", grid::kColumnDegrees[grid::kThirtyDegreeColumn]) &&
                  HeadingNamesItsAngle("Label4",
                                       grid::kColumnDegrees[grid::kFortyFiveDegreeColumn]) &&
                  HeadingNamesItsAngle("Label5", grid::kColumnDegrees[grid::kSixtyDegreeColumn]),
              "the column headings name the angles of their columns");

}  // namespace

// The three spans look into constants with static storage, so they stay valid for the whole run
// and callers need not copy the rows. The rows come in the order of the tables.
std::span<const Control> Controls() { return kControls; }
std::span<const Cell> Cells() { return kCells; }
std::span<const ResultHeading> ResultHeadings() { return kResultHeadings; }

// Unlike the template of the same name in control_lookup.h, which finds a widget and throws, this
// one finds the layout row and answers nullptr for an unknown name, so the caller has to test the
// result. The name must match in full, with its number: "op_Chr(1)" is found, "op_Chr" is not. The
// pointer leads into the constant table and must not be freed.
const Control* ControlNamed(std::string_view name) {
  for (const Control& c : kControls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// "lab_UpDown(0)" gives "lab_UpDown". With no bracket, find returns npos and substr keeps the
// whole name. The result is a view into the caller's characters, so it must not outlive the string
// it came from.
std::string_view BaseName(std::string_view name) { return name.substr(0, name.find('(')); }

// Gives the number in brackets, or -1 for a name that has none: "op_Chr(2)" gives 2 and "txt_Wind"
// gives -1. Callers can tell a single control from the first of a group, which has 0.
int IndexOf(std::string_view name) {
  const std::size_t open = name.find('(');
  if (open == std::string_view::npos) return -1;
  // from_chars leaves its target untouched when it finds no number or one too large for an int, so
  // the -1 set here is also the answer for "op_Chr()".
  int index = -1;
  // Parsing starts after the bracket and stops by itself at the closing one, so the end of the
  // name can serve as the limit. No terminating zero is needed, which matters because a
  // string_view need not have one.
  std::from_chars(name.data() + open + 1, name.data() + name.size(), index);
  return index;
}

}  // namespace shotcalc::layout
