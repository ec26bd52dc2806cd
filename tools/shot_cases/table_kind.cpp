/*
 * Chooses a table's kind from its header, checks the table against it, and holds the number
 * parsing that both kinds share. CheckTable tests the header before the rows, since the kinds'
 * checks look up input columns without testing that they exist. InputsOf then cuts a row down to
 * the inputs, both for the check and for the run.
 */
#include "table_kind.h"

#include <algorithm>
#include <charconv>

namespace shot_cases {

// Every header without ChrSelNo counts as a shot table, so its missing or unknown columns are
// reported against that kind.
const TableKind& KindOf(const CaseTable& table) {
  return table.ColumnIndex("ChrSelNo") >= 0 ? FillTable() : ShotTable();
}

void CheckTable(const CaseTable& table, const TableKind& kind) {
  for (std::string_view input : kind.inputs) {
    if (table.ColumnIndex(input) < 0) {
      throw TableError(table.path, table.headerLine,
                       "the header lacks the column \"" + std::string(input) + "\"");
    }
  }
  for (const std::string& column : table.columns) {
    const auto known = [&](const std::vector<std::string_view>& names) {
      return std::find(names.begin(), names.end(), column) != names.end();
    };
    if (!known(kind.inputs) && !known(kind.outputs)) {
      // Kinds are told apart by address, which works because FillTable returns the same static
      // object each time.
      throw TableError(table.path, table.headerLine,
                       "unknown column \"" + column + "\" in a " +
                           (&kind == &FillTable() ? "fill" : "shot") + " table");
    }
  }
  for (const TableRow& row : table.rows) {
    const std::string error = kind.check(InputsOf(table, kind, row));
    if (!error.empty()) throw TableError(table.path, row.line, error);
  }
}

// Indexing the fields by header position needs rows as long as the header, which the table reader
// checks.
Fields InputsOf(const CaseTable& table, const TableKind& kind, const TableRow& row) {
  Fields inputs;
  for (std::string_view input : kind.inputs) {
    const int index = table.ColumnIndex(input);
    if (index >= 0) inputs.emplace(input, row.fields[static_cast<std::size_t>(index)]);
  }
  return inputs;
}

// Takes "-5" and "007" (as 7), but not "+5", " 5" or "--5". A number too large for int makes
// from_chars fail and gives nullopt as well.
std::optional<int> ParseWhole(std::string_view text, int lo, int hi) {
  if (text.empty() || text == "-") return std::nullopt;
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// An absent column gives no error here; CheckTable reports it from the header.
std::string CheckWhole(const Fields& inputs, std::string_view column, int lo, int hi) {
  const auto it = inputs.find(column);
  if (it == inputs.end() || ParseWhole(it->second, lo, hi)) return {};
  return std::string(column) + " must be a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi) + ", not \"" + it->second + "\"";
}

}  // namespace shot_cases
