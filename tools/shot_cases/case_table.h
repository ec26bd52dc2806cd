// The text form of a case table: TAB-separated UTF-8 lines, a header of column names, then
// one case a line. Empty lines and lines starting with "#" are skipped.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shot_cases {

// A file that breaks the table format, with the line where it breaks.
class TableError : public std::runtime_error {
 public:
  TableError(std::string path, int line, const std::string& what)
      : std::runtime_error(what), path_(std::move(path)), line_(line) {}
  const std::string& Path() const { return path_; }
  int Line() const { return line_; }

 private:
  std::string path_;
  int line_;
};

struct TableRow {
  int line = 0;                     // 1-based line number in the file
  std::vector<std::string> fields;  // one per column, exactly as written
};

struct CaseTable {
  std::string path;
  int headerLine = 0;
  std::vector<std::string> columns;
  std::vector<TableRow> rows;

  // The position of a column, or -1.
  int ColumnIndex(std::string_view name) const;
};

// Splits a line at every TAB; a line without TAB is one field.
std::vector<std::string> SplitFields(std::string_view line);
std::string JoinFields(const std::vector<std::string>& fields);

// Reads a table: checks that every line is UTF-8, that the header names no column twice and
// that every case has as many fields as the header. Throws TableError.
CaseTable ParseCaseTable(std::istream& in, const std::string& path);
CaseTable ReadCaseTable(const std::string& path);

}  // namespace shot_cases
