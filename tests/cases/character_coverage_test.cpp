// The fill tables of tests/cases against the list of characters: every character is chosen by
// fill cases of its own, and every entry of every club table is written by a fill case with its
// carry. The carries expected are the tables of cases' own; the list only says which characters
// and entries there are, so that a character added to it without cases fails here, by name.
// The cases of numbers that name no character stand in a table of their own, which counts for
// no character: a number meant as past the end of the list would otherwise count as the case
// of a character added there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_table.h"
#include "characters.h"
#include "fill_rows.h"

namespace {

using shotcalc::ClubTable;
using shotcalc::kCharacters;

// The table of fill cases whose last ChrSelNo is meant to name no character.
constexpr const char* kOutsideListTable = "chrselno_outside_list.tsv";

// One row of a fill table that names the carry box's text after the fill.
struct FillCase {
  std::string where;  // file:line
  std::vector<std::int16_t> chrSelNos;
  std::string carryBefore;
  std::string carryAfter;
  bool outsideList;  // a row of kOutsideListTable
};

std::vector<FillCase> ReadFillCases() {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(CASES_DIR)) {
    if (entry.path().extension() == ".tsv") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<FillCase> cases;
  for (const std::filesystem::path& path : paths) {
    const shot_cases::CaseTable table = shot_cases::ReadCaseTable(path.string());
    const int chr = table.ColumnIndex("ChrSelNo");
    const int before = table.ColumnIndex("txt_GerCarry");
    const int after = table.ColumnIndex("=txt_GerCarry");
    if (chr < 0 || before < 0 || after < 0) continue;
    const bool outsideList = path.filename() == kOutsideListTable;
    for (const shot_cases::TableRow& row : table.rows) {
      const auto field = [&row](int column) {
        return row.fields[static_cast<std::size_t>(column)];
      };
      const auto chrSelNos = shot_cases::ParseChrSelNos(field(chr));
      if (!chrSelNos) continue;  // the runner reports a broken ChrSelNo
      cases.push_back({path.filename().string() + ":" + std::to_string(row.line), *chrSelNos,
                       field(before), field(after), outsideList});
    }
  }
  return cases;
}

const std::vector<FillCase>& FillCases() {
  static const std::vector<FillCase> cases = ReadFillCases();
  return cases;
}

// The table that the last fill of a case works with: that of the last character chosen that
// has one; none when no character chosen has one.
const ClubTable* TableUsed(const FillCase& c) {
  for (auto it = c.chrSelNos.rbegin(); it != c.chrSelNos.rend(); ++it) {
    const shotcalc::Character* chosen = shotcalc::CharacterOf(*it);
    if (chosen != nullptr && chosen->table != nullptr) return chosen->table;
  }
  return nullptr;
}

std::string ChrSelNoName(std::size_t index) { return "ChrSelNo" + std::to_string(index); }

class EveryCharacter : public testing::TestWithParam<std::size_t> {};

TEST_P(EveryCharacter, IsChosenByFillCasesOfItsOwn) {
  const std::size_t index = GetParam();
  const auto own = std::count_if(FillCases().begin(), FillCases().end(), [index](const auto& c) {
    return !c.outsideList && c.chrSelNos.back() == static_cast<std::int16_t>(index);
  });
  EXPECT_GT(own, 0) << "no fill case of tests/cases chooses ChrSelNo " << index << " ("
                    << kCharacters[index].name << ") before its last fill";
}

INSTANTIATE_TEST_SUITE_P(Characters, EveryCharacter,
                         testing::Range(std::size_t{0}, std::size(kCharacters)),
                         [](const auto& info) { return ChrSelNoName(info.param); });

// The cases meant as a number outside the list are there, and each still ends on one: a
// character added at a number used there names its row.
TEST(OutsideTheList, EveryCaseEndsOnANumberThatNamesNoCharacter) {
  std::size_t rows = 0;
  for (const FillCase& c : FillCases()) {
    if (!c.outsideList) continue;
    ++rows;
    const shotcalc::Character* named = shotcalc::CharacterOf(c.chrSelNos.back());
    EXPECT_EQ(named, nullptr) << c.where << ": ChrSelNo " << c.chrSelNos.back()
                              << " is meant to name no character but names "
                              << (named != nullptr ? named->name : "");
  }
  EXPECT_GT(rows, 0u) << "no fill case in " << kOutsideListTable;
}

// Each club table of the list once, by the first character that uses it.
std::vector<std::size_t> FirstUsers() {
  std::vector<std::size_t> users;
  for (std::size_t i = 0; i < std::size(kCharacters); ++i) {
    const ClubTable* table = kCharacters[i].table;
    if (table == nullptr) continue;
    const bool seen = std::any_of(users.begin(), users.end(), [table](std::size_t user) {
      return kCharacters[user].table == table;
    });
    if (!seen) users.push_back(i);
  }
  return users;
}

class EveryClubTable : public testing::TestWithParam<std::size_t> {};

TEST_P(EveryClubTable, HasEachEntryWrittenByAFillCase) {
  const std::size_t user = GetParam();
  const ClubTable& table = *kCharacters[user].table;
  for (std::size_t entry = 0; entry < table.carries.size(); ++entry) {
    const std::string carry = std::to_string(table.carries[entry]);
    const bool written =
        std::any_of(FillCases().begin(), FillCases().end(), [&](const FillCase& c) {
          return TableUsed(c) == &table && c.carryAfter == carry && c.carryBefore != carry;
        });
    EXPECT_TRUE(written) << "no fill case of tests/cases writes entry " << entry << " (" << carry
                         << ") of the club table of ChrSelNo " << user << " ("
                         << kCharacters[user].name << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryClubTable, testing::ValuesIn(FirstUsers()),
                         [](const auto& info) { return "TableOf" + ChrSelNoName(info.param); });

}  // namespace
