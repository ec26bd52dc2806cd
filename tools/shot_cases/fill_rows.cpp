/*
 * Checks and runs one fill case. The run puts the two choices and two texts into a new program's
 * window, then calls SetGerCarry once per number in ChrSelNo, and reads back the carry box and the
 * op_Chr choice. CheckFillInputs has to pass first, because RunFill dereferences its parsed
 * numbers untested.
 */
#include "fill_rows.h"

#include <stdexcept>
#include <string>

#include "in_memory_program.h"
#include "table_kind.h"

namespace shot_cases {

namespace {

// Gives the first error found, or an empty text. The direct lookup of ChrSelNo relies on
// CheckTable having rejected a header without that column.
std::string CheckFillInputs(const Fields& in) {
  for (const std::string& error :
       {CheckWhole(in, "op_UpDown", 0, 1), CheckWhole(in, "op_Chr", 0, 2)}) {
    if (!error.empty()) return error;
  }
  const std::string& chr = in.find("ChrSelNo")->second;
  if (!ParseChrSelNos(chr)) {
    return "ChrSelNo must be one or more whole numbers from -32768 to 32767, separated by "
           "commas, not \"" +
           chr + "\"";
  }
  return {};
}

Fields RunFill(const Fields& in) {
  shotcalc::InMemoryProgram program;
  shotcalc::InMemoryInputForm& form = program.form;
  form.op_UpDown().Select(
      static_cast<std::int16_t>(*ParseWhole(in.find("op_UpDown")->second, 0, 1)));
  form.op_Chr().Select(static_cast<std::int16_t>(*ParseWhole(in.find("op_Chr")->second, 0, 2)));
  form.txt_ForCup().SetText(in.find("txt_ForCup")->second);
  form.txt_GerCarry().SetText(in.find("txt_GerCarry")->second);

  const std::vector<std::int16_t> chrSelNos = *ParseChrSelNos(in.find("ChrSelNo")->second);
  try {
    // One program serves the whole list, so for "5,0" the second fill starts from the window and
    // state the first one left.
    for (std::int16_t chr : chrSelNos) {
      program.project.ChrSelNo = chr;
      program.clubs.SetGerCarry();
    }
  } catch (const shotcalc::ProcessEnded&) {
    throw std::runtime_error("the program ended during the fill");
  }

  Fields shown;
  shown.emplace("=txt_GerCarry", form.txt_GerCarry().Text());
  shown.emplace("=op_Chr", std::to_string(form.op_Chr().Selected()));
  return shown;
}

}  // namespace

// "5,0" gives 5 from the item before the comma, then 0 from the rest. An empty item fails the
// whole list, so "", "5," and "5,,0" all give nullopt.
std::optional<std::vector<std::int16_t>> ParseChrSelNos(std::string_view text) {
  std::vector<std::int16_t> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::optional<int> value = ParseWhole(item, -32768, 32767);
    if (!value) return std::nullopt;
    values.push_back(static_cast<std::int16_t>(*value));
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

const TableKind& FillTable() {
  static const TableKind kind{{"ChrSelNo", "op_UpDown", "op_Chr", "txt_ForCup", "txt_GerCarry"},
                              {"=txt_GerCarry", "=op_Chr"},
                              CheckFillInputs,
                              RunFill};
  return kind;
}

}  // namespace shot_cases
