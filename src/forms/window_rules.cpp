/*
 * Carries out what the input window does when a named control gets the focus, is clicked or has a
 * mouse button released over it. GotFocus, MouseUp and Click match the name and pass the work to
 * the club rules, to the form's controls or to the rules for the manual mode. Those rules share
 * one state, the check box chk_ManuHuukou, which decides which controls show and whether choosing
 * a grid cell opens or closes the angle box. The free functions build names, texts and the Tab
 * order, and put a chosen character into the window and the project.
 */
#include "window_rules.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "characters.h"
#include "control_table.h"
#include "direction_grid.h"

namespace shotcalc {

namespace {

using grid::CellAt;
using grid::kFortyFiveDegreeColumn;
using grid::kSixtyDegreeColumn;
using grid::kStraightColumn;
using grid::kThirtyDegreeColumn;

// The cells of the two right columns, which the manual mode hides, in the order they are hidden
// and shown: column by column, each from the top.
constexpr std::array kRightColumns = {
    CellAt(0, kFortyFiveDegreeColumn), CellAt(1, kFortyFiveDegreeColumn),
    CellAt(2, kFortyFiveDegreeColumn), CellAt(3, kFortyFiveDegreeColumn),
    CellAt(0, kSixtyDegreeColumn),     CellAt(1, kSixtyDegreeColumn),
    CellAt(2, kSixtyDegreeColumn),     CellAt(3, kSixtyDegreeColumn),
};
// The grid's column headings, which the mode hides too.
constexpr std::array<std::string_view, 4> kColumnHeadings = {"Label2", "Label3", "Label4",
                                                             "Label5"};

// Back colours of the angle box. They are set separately from its enabled state, so opening and
// closing must each change both.
constexpr Rgb kOpenBack{0xFF, 0xFF, 0xFF};
constexpr Rgb kClosedBack{0xE0, 0xE0, 0xE0};

// Element `index` of the array `base` when `name` is one, else -1.
int ElementOf(std::string_view name, std::string_view base) {
  // The -1 for a name of another array lets callers test one array after another in an if chain,
  // with i >= 0 as the match.
  return layout::BaseName(name) == base ? layout::IndexOf(name) : -1;
}

}  // namespace

// "op_Huukou" and 3 give "op_Huukou(3)", the form in which array elements are named throughout
// these rules.
std::string ElementName(std::string_view base, int index) {
  return std::string(base) + "(" + std::to_string(index) + ")";
}

// Joins the caption's lines into one phrase, without the brackets around a bracketed line and
// without empty lines: "(A)\r\n\r\nB" becomes "A、B".
std::string SpokenCaption(std::string_view caption) {
  std::string spoken;
  std::size_t start = 0;
  // start may equal the size, which reads an empty last line; the step to end + 1 then goes past
  // the size and ends the loop.
  while (start <= caption.size()) {
    std::size_t end = caption.find('\n', start);
    if (end == std::string_view::npos) end = caption.size();
    std::string_view line = caption.substr(start, end - start);
    // Has to come before the bracket test, since a trailing carriage return would hide the closing
    // bracket.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The length test leaves a bare "()" as it is.
    if (line.size() > 2 && line.front() == '(' && line.back() == ')')
      line = line.substr(1, line.size() - 2);
    if (!line.empty()) {
      // The separator goes in only once something has been added, so empty lines leave neither a
      // leading nor a doubled one.
      if (!spoken.empty()) spoken += "、";
      spoken += line;
    }
    start = end + 1;
  }
  return spoken;
}

std::string WindowTitle(const AppObject& app, const ProjectState& project) {
  return app.ExeName() + "     Ver : " + project.VersionText;
}

std::string VersionMessage(const ProjectState& project) {
  return "バージョン　：　" + project.VersionText;
}

// Lists every button of the option groups, selected or not; whoever walks the list has to pass
// over those that can't take the focus. The grid's cells stand between the two op_UpDown buttons.
std::vector<std::string> TabOrder() {
  std::vector<std::string> order = {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind",
                                    "op_UpDown(0)"};
  for (int i = 0; i < grid::kCellCount; ++i) order.push_back(ElementName("op_Huukou", i));
  order.insert(order.end(), {"op_UpDown(1)", "Command1"});
  for (int i = 0; i < 3; ++i) order.push_back(ElementName("op_Chr", i));
  order.insert(order.end(), {"Command2", "Command3", "txt_InputKakudo", "chk_ManuHuukou"});
  return order;
}

// Searches forward from the given control and wraps at the end: from "chk_ManuHuukou", the last
// entry, the first one tried is "txt_UpDown". The result is empty when the name isn't in the order
// or no other control takes the focus.
std::string NextInTabOrder(std::string_view from,
                           const std::function<bool(std::string_view)>& takesFocus) {
  static const std::vector<std::string> order = TabOrder();
  const auto at = std::find(order.begin(), order.end(), from);
  if (at == order.end()) return {};
  const std::size_t start = static_cast<std::size_t>(at - order.begin());
  // Stops one short of a full round, so the starting control is never its own successor.
  for (std::size_t step = 1; step < order.size(); ++step) {
    const std::string& next = order[(start + step) % order.size()];
    if (takesFocus(next)) return next;
  }
  return {};
}

// The wind box is emptied each time this is called for it, whatever it held. Names without a rule
// are ignored.
void InputWindowRules::GotFocus(std::string_view name) {
  if (name == "txt_Wind") {
    form_.txt_Wind().SetText("");
  } else if (name == "txt_GerCarry") {
    clubs_.txt_GerCarry_GotFocus();
  } else if (const int i = ElementOf(name, "op_UpDown"); i >= 0) {
    clubs_.op_UpDown_GotFocus(static_cast<std::int16_t>(i));
  }
}

// The check box must already hold its new value here, because SwitchManuHuukou reads it rather
// than toggling anything itself.
void InputWindowRules::MouseUp(std::string_view name) {
  if (name == "chk_ManuHuukou") {
    SwitchManuHuukou();
  } else if (const int i = ElementOf(name, "op_UpDown"); i >= 0) {
    clubs_.op_UpDown_MouseUp(static_cast<std::int16_t>(i));
  } else if (const int cell = ElementOf(name, "op_Huukou"); cell >= 0) {
    CellRule(static_cast<std::int16_t>(cell));
  }
}

// Returns whether the name has a click rule here; for any other name nothing is changed and the
// caller gets false.
bool InputWindowRules::Click(std::string_view name) {
  if (name == "Command1") {
    Command1_Click(module_);
  } else if (name == "Command3") {
    Command3_Click();
  } else if (const int i = ElementOf(name, "lab_UpDown"); i >= 0) {
    form_.op_UpDown().Select(static_cast<std::int16_t>(i));
  } else if (const int trajectory = ElementOf(name, "lab_ChrDandou"); trajectory >= 0) {
    form_.op_Chr().Select(static_cast<std::int16_t>(trajectory));
  } else if (const int cell = ElementOf(name, "pict_Huukou"); cell >= 0) {
    // A picture stands in for its option button, so it needs both the cell's rule and the
    // selection. With the manual mode off CellRule does nothing and only the selection changes.
    CellRule(static_cast<std::int16_t>(cell));
    form_.op_Huukou().Select(static_cast<std::int16_t>(cell));
  } else {
    return false;
  }
  return true;
}

// Brings the window in line with the check box: the headings and right columns show when the angle
// controls are hidden, and the other way round. Entering the mode also closes the angle box, until
// a thirty-degree cell is chosen.
void InputWindowRules::SwitchManuHuukou() {
  const bool on = form_.chk_ManuHuukou().Value() != 0;
  for (std::string_view heading : kColumnHeadings) surface_.SetVisible(heading, !on);
  for (const std::int16_t cell : kRightColumns) {
    surface_.SetVisible(ElementName("pict_Huukou", cell), !on);
    surface_.SetVisible(ElementName("op_Huukou", cell), !on);
  }
  surface_.SetVisible("lab_ManHuukou", on);
  surface_.SetVisible("lab_ManKakudo", on);
  surface_.SetVisible("txt_InputKakudo", on);
  // The angle box keeps its text, colour and enabled state while the mode is off.
  if (on) CloseAngleEntry();
  surface_.SetVisible("lab_ManDo", on);
  // Done on leaving the mode as well as on entering it, so the cell chosen before is replaced
  // either way.
  form_.op_Huukou().Select(grid::kLeft);
}

// Acts only in the manual mode. The index is checked before its column is looked up, so a number
// outside the grid changes nothing.
void InputWindowRules::CellRule(std::int16_t i) {
  if (form_.chk_ManuHuukou().Value() == 0 || i < 0 || i >= grid::kCellCount) return;
  switch (grid::Column(i)) {
    case kStraightColumn:
      CloseAngleEntry();
      break;
    case kThirtyDegreeColumn:
      OpenAngleEntry();
      break;
    default:  // hidden in the mode
      break;
  }
}

// Empties the four boxes below and leaves the angle box, the options and the manual mode as they
// are.
void InputWindowRules::Command3_Click() {
  // The focus goes first: a screen reader that hears of the height box's text changing while
  // it is not told of the focus yet takes the landing as known and says nothing of it. What
  // the window shows afterwards is the same.
  form_.txt_UpDown().SetFocus();
  form_.txt_ForCup().SetText("");
  form_.txt_GerCarry().SetText("");
  form_.txt_UpDown().SetText("");
  form_.txt_Wind().SetText("");
}

void InputWindowRules::OpenAngleEntry() {
  surface_.SetEnabled("txt_InputKakudo", true);
  surface_.SetBackColor("txt_InputKakudo", kOpenBack);
  surface_.SetEnabled("lab_ManKakudo", true);
  surface_.SetEnabled("lab_ManDo", true);
}

// Leaves the box's text alone, so an angle typed earlier is still there when the box opens again.
void InputWindowRules::CloseAngleEntry() {
  surface_.SetBackColor("txt_InputKakudo", kClosedBack);
  surface_.SetEnabled("txt_InputKakudo", false);
  surface_.SetEnabled("lab_ManKakudo", false);
  surface_.SetEnabled("lab_ManDo", false);
}

// A number that CharacterOf doesn't know changes nothing, not even the stored selection. Otherwise
// the number is stored, the label is set and, where the character has a trajectory, the matching
// op_Chr button is selected.
void ApplyChrSel(std::int16_t selected, InputForm& main, ProjectState& project) {
  const Character* chosen = CharacterOf(selected);
  if (chosen == nullptr) return;
  project.ChrSelNo = selected;
  if (selected == 0) {
    main.lab_ChrSel().SetCaption("");  // なし
  } else {
    main.lab_ChrSel().SetCaption("( " + std::string(chosen->name) + "選択中 )");
  }
  // なし leaves the trajectory alone.
  if (chosen->trajectory) main.op_Chr().Select(*chosen->trajectory);
}

}  // namespace shotcalc
