// The two kinds of case table, shot tables and fill tables: their columns, the check of a
// case's inputs, and the run of one case.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case_table.h"

namespace shot_cases {

// Texts by column name.
using Fields = std::map<std::string, std::string, std::less<>>;

struct TableKind {
  // Every one of these columns must be in the header.
  std::vector<std::string_view> inputs;
  // Each of these may be; --print adds the missing ones after the others, in this order.
  std::vector<std::string_view> outputs;
  // Checks the inputs of one case: an error text, or empty when the case can run.
  std::function<std::string(const Fields& inputs)> check;
  // Runs one case on a freshly started program and gives every output column as shown.
  // Throws std::runtime_error when the program ended or refused to run the case.
  std::function<Fields(const Fields& inputs)> run;
};

const TableKind& ShotTable();
const TableKind& FillTable();

// The kind of a table: a fill table when its header has the column ChrSelNo.
const TableKind& KindOf(const CaseTable& table);

// Checks the header and every case's inputs against the table's kind. Throws TableError.
void CheckTable(const CaseTable& table, const TableKind& kind);

// The input columns of one case.
Fields InputsOf(const CaseTable& table, const TableKind& kind, const TableRow& row);

// A whole number in plain decimal (digits, a leading "-" allowed) from lo to hi.
std::optional<int> ParseWhole(std::string_view text, int lo, int hi);

// A check on the inputs: the text of column `column` is a whole number from lo to hi.
std::string CheckWhole(const Fields& inputs, std::string_view column, int lo, int hi);

}  // namespace shot_cases
