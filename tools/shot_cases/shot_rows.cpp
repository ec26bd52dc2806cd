/*
 * Checks and runs one shot case, and turns what the window then holds into text. RunShot sets up a
 * new program's window from the input columns, calls Command1_Click once, and collects labels,
 * side colour, angle box, focus and message boxes under "=" column names. ShotTable builds its
 * output list from the same kResultLabels and Column, so the header names and the keys of a run
 * agree. A program that ends during the press becomes a runtime_error, which the caller reports
 * for that case.
 */
#include "shot_rows.h"

#include <cstdio>
#include <stdexcept>

#include "direction_grid.h"
#include "in_memory_program.h"
#include "table_kind.h"

namespace shot_cases {

namespace {

// Each name serves twice in RunShot: as the input column to read and as the name of the box to
// fill.
constexpr std::string_view kBoxes[] = {"txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind",
                                       "txt_InputKakudo"};
// The column of a label's caption: "=lab_AnserPawer". Appended rather than
// "=" + std::string(name): GCC 12 at -O3 warns falsely (-Wrestrict) when a literal is put in
// front of a temporary string.
std::string Column(const shotcalc::WrittenLabel& label) {
  return std::string("=").append(label.name);
}
constexpr const char* kSideColorColumn = "=lab_AnserLR.color";

std::string IconText(shotcalc::MsgIcon icon) {
  switch (icon) {
    case shotcalc::MsgIcon::Error:
      return "error";
    case shotcalc::MsgIcon::Information:
      return "info";
    case shotcalc::MsgIcon::None:
      break;
  }
  return "none";
}

// Only the choices and the check box are tested here. The box texts go to the program as written,
// so a case can hold text that is not a number.
std::string CheckShotInputs(const Fields& in) {
  for (const std::string& error :
       {CheckWhole(in, "op_UpDown", 0, 1), CheckWhole(in, "op_Chr", 0, 2),
        CheckWhole(in, "op_Huukou", 0, shotcalc::grid::kCellCount - 1),
        CheckWhole(in, "chk_ManuHuukou", 0, 1)}) {
    if (!error.empty()) return error;
  }
  return {};
}

// The bounds are those of int16_t, so the cast loses nothing. The narrower range of each column
// was tested by CheckShotInputs, and the dereference depends on that.
std::int16_t Index(const Fields& in, std::string_view column) {
  return static_cast<std::int16_t>(*ParseWhole(in.find(column)->second, -32768, 32767));
}

Fields RunShot(const Fields& in) {
  shotcalc::InMemoryProgram program;
  shotcalc::InMemoryInputForm& form = program.form;
  form.op_UpDown().Select(Index(in, "op_UpDown"));
  form.op_Chr().Select(Index(in, "op_Chr"));
  form.op_Huukou().Select(Index(in, "op_Huukou"));
  form.chk_ManuHuukou().SetValue(Index(in, "chk_ManuHuukou"));
  for (std::string_view box : kBoxes) form.BoxNamed(box)->SetText(in.find(box)->second);
  form.SetFocusTo("Command1");  // as after a click on the button

  try {
    shotcalc::Command1_Click(program.module);
  } catch (const shotcalc::ProcessEnded&) {
    throw std::runtime_error("the program ended during the press");
  }

  Fields shown;
  for (const shotcalc::WrittenLabel& label : shotcalc::kResultLabels) {
    shown.emplace(Column(label), form.Label(label).Caption());
  }
  shown.emplace(kSideColorColumn, ColorText(form.lab_AnserLR().ForeColor()));
  shown.emplace("=txt_InputKakudo", form.txt_InputKakudo().Text());
  shown.emplace("=focus", form.Focus());
  shown.emplace("=messages", MessagesText(form.Messages().Shown(), form.App().ExeName()));
  return shown;
}

}  // namespace

// One visible error box without a title and with the text "a", CR LF, "b" becomes
// "error/app/shown:a\nb", the \n being two characters. No messages give an empty text.
std::string MessagesText(const std::vector<shotcalc::ShownMessage>& shown,
                         std::string_view exeName) {
  std::string all;
  for (const shotcalc::ShownMessage& message : shown) {
    if (!all.empty()) all += " || ";
    all += IconText(message.icon);
    // A message without a title is kept apart from one whose title equals the program's name:
    // "/app" against "/exe".
    if (!message.title) {
      all += "/app";
    } else if (*message.title == exeName) {
      all += "/exe";
    } else {
      all += "/title(" + *message.title + ")";  // a title the program never gives
    }
    all += message.windowVisible ? "/shown:" : "/hidden:";
    const std::string& text = message.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Only the pair is replaced; a lone CR or LF is copied as it is. At the last character
      // compare sees just one character, so it cannot match or read past the end.
      if (text.compare(i, 2, "\r\n") == 0) {
        all += "\\n";
        // Steps over the LF; the loop's own increment steps over the CR.
        ++i;
      } else {
        all += text[i];
      }
    }
  }
  return all;
}

std::string ColorText(shotcalc::Rgb color) {
  // Room for "#", six hex digits and the closing null. 255, 128, 0 gives "#FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
  return text;
}

const TableKind& ShotTable() {
  // The result labels in the order the calculation writes them, the side's colour after the
  // side, then the angle box, the focus and the message boxes.
  static const std::vector<std::string> kOutputs = [] {
    // The strings must outlive the kind, whose outputs are only string_views into them. That is
    // why the list is static and built before the kind.
    std::vector<std::string> outputs;
    for (const shotcalc::WrittenLabel& label : shotcalc::kResultLabels) {
      outputs.push_back(Column(label));
      if (label.name == "lab_AnserLR") outputs.push_back(kSideColorColumn);
    }
    outputs.insert(outputs.end(), {"=txt_InputKakudo", "=focus", "=messages"});
    return outputs;
  }();
  static const TableKind kind{{"op_UpDown", "txt_UpDown", "txt_ForCup", "txt_GerCarry", "op_Chr",
                               "txt_Wind", "op_Huukou", "chk_ManuHuukou", "txt_InputKakudo"},
                              {kOutputs.begin(), kOutputs.end()},
                              CheckShotInputs,
                              RunShot};
  return kind;
}

}  // namespace shot_cases
