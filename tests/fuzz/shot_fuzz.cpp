// Fuzz target: one freshly started program per input, driven through the carry auto-fill and
// the calculate sequence. Aborts when a label shows "inf" or "nan", when the program would end,
// or when a press breaks the rules every press keeps.
//
// The input is TAB-separated: first a field of selection bytes, then the texts of txt_UpDown,
// txt_ForCup, txt_GerCarry, txt_Wind and txt_InputKakudo (what follows the fifth TAB, TABs
// included, is the angle box's text; missing fields are empty). The selection bytes, each
// taken modulo the number of choices and 0 when missing:
//   0 op_UpDown (2)   1 op_Chr (3)   2 op_Huukou (16)   3 chk_ManuHuukou (2)
//   4 ChrSelNo (each character of the list)
//   5 the order of the steps (4): fill, press | press, fill, press | fill, press, press |
//     press, fill
// An ASCII digit stands for its own value, whatever the number of choices; ":" to "?" are
// the cells 10 to 15.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "characters.h"
#include "in_memory_program.h"

namespace {

using shotcalc::InMemoryInputForm;

// Every label the core writes: the results, then the character's name.
constexpr auto kLabels = [] {
  std::array<shotcalc::WrittenLabel, std::size(shotcalc::kResultLabels) + 1> labels{};
  std::copy(std::begin(shotcalc::kResultLabels), std::end(shotcalc::kResultLabels), labels.begin());
  labels.back() = shotcalc::kChrSelLabel;
  return labels;
}();

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "shotcalc_fuzz: %s\n", what.c_str());
  std::abort();
}

bool HoldsInfOrNan(std::string_view text) {
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

std::vector<std::string> Captions(InMemoryInputForm& form) {
  std::vector<std::string> captions;
  for (const shotcalc::WrittenLabel& label : kLabels)
    captions.push_back(form.Label(label).Caption());
  return captions;
}

using Program = shotcalc::InMemoryProgram;

void Press(Program& p) {
  const std::vector<std::string> before = Captions(p.form);
  const std::size_t shownBefore = p.form.Messages().Shown().size();
  p.form.SetFocusTo("Command1");
  try {
    shotcalc::Command1_Click(p.module);
  } catch (const shotcalc::ProcessEnded&) {
    Fail("the press ended the program");
  }
  const std::vector<std::string> after = Captions(p.form);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (HoldsInfOrNan(after[i])) Fail(std::string(kLabels[i].name) + " shows " + after[i]);
  }
  if (p.module.InputErr != 0) Fail("InputErr is not 0 after the press");
  if (!p.form.Window().Visible()) Fail("the window stays hidden after the press");

  const auto& shown = p.form.Messages().Shown();
  bool refused = false;
  for (std::size_t i = shownBefore; i < shown.size(); ++i) {
    if (!shown[i].windowVisible) refused = true;
    if (shown[i].text.empty()) Fail("an empty message box");
  }
  if (shown.size() - shownBefore > 2) Fail("more than two message boxes in one press");
  if (refused && after != before) Fail("a refused press changed the labels");
  if (shown.size() == shownBefore && p.form.Focus() != "txt_UpDown") {
    Fail("a press without a message left the focus on " + p.form.Focus());
  }
  if (!refused && after[0].empty()) Fail("a press that passed wrote no power");
}

void Fill(Program& p) {
  const std::string before = p.form.txt_GerCarry().Text();
  try {
    p.clubs.SetGerCarry();
  } catch (const shotcalc::ProcessEnded&) {
    Fail("the fill ended the program");
  }
  const std::string after = p.form.txt_GerCarry().Text();
  if (after == before) return;
  const bool plain = !after.empty() && (after == "0" || after.front() != '0') &&
                     after.find_first_not_of("0123456789") == std::string::npos;
  if (!plain) Fail("the fill wrote \"" + after + "\", not a plain carry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::array<std::string_view, 6> fields{};
  std::string_view rest = input;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t tab = i + 1 < fields.size() ? rest.find('\t') : std::string_view::npos;
    fields[i] = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
  }
  const std::string_view selections = fields[0];
  const auto pick = [&](std::size_t i, std::size_t count) {
    if (i >= selections.size()) return std::int16_t{0};
    const auto byte = static_cast<unsigned char>(selections[i]);
    const unsigned value = byte >= '0' && byte <= '9' ? byte - '0' : byte;
    return static_cast<std::int16_t>(value % count);
  };

  Program p;
  p.form.op_UpDown().Select(pick(0, 2));
  p.form.op_Chr().Select(pick(1, 3));
  p.form.op_Huukou().Select(pick(2, 16));
  p.form.chk_ManuHuukou().SetValue(pick(3, 2));
  p.project.ChrSelNo = pick(4, std::size(shotcalc::kCharacters));
  p.form.txt_UpDown().SetText(fields[1]);
  p.form.txt_ForCup().SetText(fields[2]);
  p.form.txt_GerCarry().SetText(fields[3]);
  p.form.txt_Wind().SetText(fields[4]);
  p.form.txt_InputKakudo().SetText(fields[5]);

  switch (pick(5, 4)) {
    case 0:
      Fill(p), Press(p);
      break;
    case 1:
      Press(p), Fill(p), Press(p);
      break;
    case 2:
      Fill(p), Press(p), Press(p);
      break;
    default:
      Press(p), Fill(p);
      break;
  }
  return 0;
}
