/*
 * Turns a tab-separated text into a table of columns and rows, and throws TableError with path and
 * line number for input it cannot use. ReadCaseTable opens the file and passes the stream to
 * ParseCaseTable, which takes the first line that is neither empty nor a # comment as the header
 * and holds the later ones to its number of fields. JoinFields reverses SplitFields as long as no
 * field holds a tab.
 */
#include "case_table.h"

#include <fstream>

namespace shot_cases {

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, min = 0x80, cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800, cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000, cp = c & 0x07u;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte: a three-byte lead at 0 in a text of two
    // bytes gives 2 >= 2.
    if (i + extra >= s.size()) return false;  // the sequence is cut off
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // min catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

int CaseTable::ColumnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      // The rest after the last tab is a field even when empty, so "a\t" gives two fields and an
      // empty line gives one.
      fields.emplace_back(line.substr(start));
      return fields;
    }
    fields.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += fields[i];
  }
  return line;
}

CaseTable ParseCaseTable(std::istream& in, const std::string& path) {
  CaseTable table;
  table.path = path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Comments and empty lines count too, so the number in an error is the line an editor shows.
    ++number;
    // A file saved with CR LF line ends: the CR belongs to the line end, not to the last
    // field (a single-line box cannot hold a CR).
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Checked before comments are skipped, so a comment must be UTF-8 as well.
    if (!IsUtf8(line)) throw TableError(path, number, "the line is not UTF-8");
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields = SplitFields(line);
    // Lines count from 1, so 0 means that no header has been read yet.
    if (table.headerLine == 0) {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
          if (fields[k] == fields[i]) {
            throw TableError(path, number, "the column \"" + fields[i] + "\" is named twice");
          }
        }
      }
      table.headerLine = number;
      table.columns = std::move(fields);
      continue;
    }
    if (fields.size() != table.columns.size()) {
      throw TableError(path, number,
                       "the case has " + std::to_string(fields.size()) + " fields, the header " +
                           std::to_string(table.columns.size()));
    }
    table.rows.push_back(TableRow{number, std::move(fields)});
  }
  if (table.headerLine == 0) {
    throw TableError(path, number > 0 ? number : 1, "the file ends without a header line");
  }
  return table;
}

CaseTable ReadCaseTable(const std::string& path) {
  // Binary mode leaves a CR in place on every platform, for the parser to strip.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TableError(path, 0, "cannot open the file");
  return ParseCaseTable(in, path);
}

}  // namespace shot_cases
