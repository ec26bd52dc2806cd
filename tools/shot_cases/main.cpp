// shot_cases FILE...          checks every case of every table; exit 0 when all hold, 1 when a
//                             case differs, 2 when a file breaks the table format
// shot_cases --print FILE...  runs the cases and prints each table back with every output
//                             column of its kind filled in from what the window showed
#include <iostream>
#include <string>
#include <vector>

#include "binary_output.h"
#include "case_table.h"
#include "table_kind.h"

namespace {

using shot_cases::CaseTable;
using shot_cases::Fields;
using shot_cases::TableError;
using shot_cases::TableKind;

constexpr int kAllHold = 0;
constexpr int kDiffers = 1;
constexpr int kBadTable = 2;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Reads and checks one file; reports a format error and gives nothing back on one.
bool Load(const std::string& path, CaseTable& table, const TableKind*& kind) {
  try {
    table = shot_cases::ReadCaseTable(path);
    kind = &shot_cases::KindOf(table);
    shot_cases::CheckTable(table, *kind);
    return true;
  } catch (const TableError& error) {
    std::cerr << error.Path();
    if (error.Line() > 0) std::cerr << ':' << error.Line();
    std::cerr << ": error: " << error.what() << '\n';
    return false;
  }
}

// Runs one case; reports it and gives false when it could not run.
bool Run(const CaseTable& table, const TableKind& kind, const shot_cases::TableRow& row,
         Fields& shown) {
  try {
    shown = kind.run(shot_cases::InputsOf(table, kind, row));
    return true;
  } catch (const std::exception& error) {
    std::cout << table.path << ':' << row.line << ": the case did not run: " << error.what()
              << '\n';
    return false;
  }
}

int Check(const std::string& path) {
  CaseTable table;
  const TableKind* kind = nullptr;
  if (!Load(path, table, kind)) return kBadTable;
  int differing = 0;
  for (const shot_cases::TableRow& row : table.rows) {
    Fields shown;
    if (!Run(table, *kind, row, shown)) {
      ++differing;
      continue;
    }
    bool differs = false;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const auto it = shown.find(table.columns[i]);
      if (it == shown.end() || it->second == row.fields[i]) continue;
      std::cout << path << ':' << row.line << ": " << table.columns[i] << ": expected "
                << Quoted(row.fields[i]) << ", shown " << Quoted(it->second) << '\n';
      differs = true;
    }
    if (differs) ++differing;
  }
  std::cout << path << ": " << table.rows.size() << " cases, " << differing << " differ\n";
  return differing == 0 ? kAllHold : kDiffers;
}

int Print(const std::string& path, bool named) {
  CaseTable table;
  const TableKind* kind = nullptr;
  if (!Load(path, table, kind)) return kBadTable;
  std::vector<std::string> columns = table.columns;
  for (std::string_view output : kind->outputs) {
    if (table.ColumnIndex(output) < 0) columns.emplace_back(output);
  }
  if (named) std::cout << "# " << path << '\n';
  std::cout << shot_cases::JoinFields(columns) << '\n';
  int status = kAllHold;
  for (const shot_cases::TableRow& row : table.rows) {
    Fields shown;
    if (!Run(table, *kind, row, shown)) {
      status = kDiffers;
      continue;
    }
    std::vector<std::string> fields = row.fields;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto it = shown.find(columns[i]);
      if (it == shown.end()) continue;
      if (i < fields.size()) {
        fields[i] = it->second;
      } else {
        fields.push_back(it->second);
      }
    }
    std::cout << shot_cases::JoinFields(fields) << '\n';
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  shot_cases::UseBinaryOutput();
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool print = !args.empty() && args.front() == "--print";
  if (print) args.erase(args.begin());
  if (args.empty()) {
    std::cerr << "usage: shot_cases [--print] FILE...\n";
    return kBadTable;
  }
  int status = kAllHold;
  for (const std::string& path : args) {
    const int result = print ? Print(path, args.size() > 1) : Check(path);
    if (result > status) status = result;
  }
  return status;
}
