// The carry auto-fill and the three window events that run it.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "characters.h"
#include "core_fixture.h"

namespace shotcalc {
namespace {

using shotcalc::testing::CoreFixture;
using shotcalc::testing::Quoted;

// Runs the carry auto-fill on a fresh in-memory program, directly or through the window's event
// handlers, and reads back the carry box, the trajectory option and the loaded table. SetGerCarry
// works from state set beforehand: ChrSelNo picks the table, then the distance and the height
// sense pick a carry from it. Sense 0, higher, takes the next carry above the distance, or the
// longest if the distance equals it; sense 1, lower, takes the shortest carry that reaches the
// distance.
struct FillCase {
  const char* name;
  const char* distance;
  const char* higher;  // carry box afterwards, "-" for unchanged
  const char* lower;
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name << ": distance " << Quoted(c.distance) << ", higher gives " << Quoted(c.higher)
      << ", lower " << Quoted(c.lower);
}

class SapphireTableTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(SapphireTableTest, BothSenses) {
  // A new program for each sense, so that nothing filled in by the first pass reaches the second.
  for (std::int16_t sense : {0, 1}) {
    CoreFixture f;
    f.project.ChrSelNo = 1;
    f.form.txt_ForCup().SetText(GetParam().distance);
    // The mark for "unchanged" is put in as the starting text, so an untouched box compares equal
    // to it.
    f.form.txt_GerCarry().SetText("-");
    f.form.op_UpDown().Select(sense);
    f.clubs.SetGerCarry();
    EXPECT_EQ(f.form.txt_GerCarry().Text(), sense == 0 ? GetParam().higher : GetParam().lower)
        << "distance " << GetParam().distance << (sense == 0 ? " higher" : " lower");
  }
}

// The fraction is dropped before the search: 92.9 counts as 92, so higher gives 93, where 93
// itself would give 116. Likewise 300.99 counts as 300 and still finds the longest carry, while
// 301 exceeds the whole table and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Distances, SapphireTableTest,
    ::testing::Values(FillCase{"zero", "0", "93", "93"},
                      FillCase{"below_shortest_rounded_down", "92.9", "93", "93"},
                      FillCase{"shortest_carry", "93", "116", "93"},
                      FillCase{"just_above_shortest", "94", "116", "116"},
                      FillCase{"second_shortest_carry", "116", "139", "116"},
                      FillCase{"between_carries", "150", "157", "157"},
                      FillCase{"second_longest_carry", "278", "300", "278"},
                      FillCase{"longest_carry", "300", "300", "300"},
                      FillCase{"longest_carry_and_a_fraction", "300.99", "300", "300"},
                      FillCase{"above_longest", "301", "-", "-"},
                      // not a number, or beyond 16 bits: the box keeps its text
                      FillCase{"lone_point", ".", "-", "-"}, FillCase{"exponent", "1e2", "-", "-"},
                      FillCase{"beyond_16_bits", "32768", "-", "-"},
                      FillCase{"far_beyond_16_bits", "99999999999999999999", "-", "-"},
                      FillCase{"empty", "", "-", "-"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CharacterCase {
  std::int16_t chrSelNo;
  // Thirteen carries, longest first.
  std::vector<std::int16_t> table;
  // The op_Chr button expected to be selected after the call.
  std::int16_t preset;
};

void PrintTo(const CharacterCase& c, std::ostream* os) {
  *os << "ChrSelNo " << c.chrSelNo << ": carries";
  for (const std::int16_t carry : c.table) *os << ' ' << carry;
  *os << ", op_Chr(" << c.preset << ")";
}

class CharacterTableTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTableTest, LoadsTheTableAndItsTrajectory) {
  CoreFixture f;
  f.project.ChrSelNo = GetParam().chrSelNo;
  // A known start: a preset of 1 or 2 shows that the call moved the selection, and 0 that it left
  // it alone.
  f.form.op_Chr().Select(0);
  f.clubs.SetGerCarry();
  // Copied into a vector so that length and values are compared with the row in one step.
  EXPECT_EQ(std::vector<std::int16_t>(f.clubs.GerData.begin(), f.clubs.GerData.end()),
            GetParam().table);
  EXPECT_EQ(f.form.op_Chr().Selected(), GetParam().preset);
}

// Shared by ChrSelNo 1 and 2. It must stay above the rows, which copy it while the file's
// variables are initialised in order.
const std::vector<std::int16_t> kSapphire{300, 278, 257, 243, 224, 211, 196,
                                          183, 170, 157, 139, 116, 93};

// One row per character of the list, in its order.
const CharacterCase kCharacterCases[] = {
    {0, std::vector<std::int16_t>(13, 0), 0},
    {1, kSapphire, 2},
    {2, kSapphire, 2},
    {3, {277, 257, 238, 226, 209, 197, 185, 173, 161, 149, 132, 111, 89}, 2},
    {4, {272, 253, 235, 223, 206, 194, 182, 171, 159, 148, 131, 110, 88}, 1},
    {5, {274, 255, 237, 225, 207, 195, 183, 172, 160, 149, 132, 110, 89}, 1},
    {6, {262, 244, 227, 216, 200, 189, 178, 167, 156, 145, 129, 108, 87}, 1},
    {7, std::vector<std::int16_t>(13, 0), 0},
};
// Stops the build when a character is added without a row. It compares the counts, not the order
// or the numbers.
static_assert(std::size(kCharacterCases) == std::size(kCharacters),
              "the table and trajectory of each character of the list, one row each");

INSTANTIATE_TEST_SUITE_P(Characters, CharacterTableTest, ::testing::ValuesIn(kCharacterCases),
                         [](const auto& info) {
                           // Gives names such as ChrSelNo3, so two rows must not share a number.
                           return "ChrSelNo" + std::to_string(info.param.chrSelNo);
                         });

TEST(CarryAutoFill, NoTableYetOnlyZeroMatches) {
  for (const char* distance : {"150", "0.5"}) {
    CoreFixture f;
    f.form.txt_ForCup().SetText(distance);
    f.form.txt_GerCarry().SetText("180");
    f.clubs.SetGerCarry();
    // Comparing with a std::string compares the characters; two plain literals would compare
    // addresses.
    EXPECT_EQ(f.form.txt_GerCarry().Text(), distance == std::string("150") ? "180" : "0");
  }
}

TEST(CarryAutoFill, NoneKeepsTheLastTableAndTheTrajectory) {
  CoreFixture f;
  f.project.ChrSelNo = 5;
  // This first call loads the table of ChrSelNo 5 and moves the trajectory to 1; the option is set
  // back below so that a second move would show.
  f.clubs.SetGerCarry();
  f.project.ChrSelNo = 0;
  f.form.op_Chr().Select(0);
  f.form.op_UpDown().Select(1);
  f.form.txt_ForCup().SetText("150");
  f.clubs.SetGerCarry();
  // From the table of ChrSelNo 5: 149 falls short of 150, and 160 is the next one up.
  EXPECT_EQ(f.form.txt_GerCarry().Text(), "160");
  EXPECT_EQ(f.form.op_Chr().Selected(), 0);
}

TEST(CarryAutoFill, EmptyDistanceStillLoadsTheTable) {
  CoreFixture f;
  f.project.ChrSelNo = 3;
  f.form.txt_GerCarry().SetText("155");
  // Goes through the focus event with the distance left empty: the table and trajectory are
  // loaded, but the carry typed before stays.
  f.clubs.txt_GerCarry_GotFocus();
  EXPECT_EQ(f.form.op_Chr().Selected(), 2);
  EXPECT_EQ(f.clubs.GerData[0], 277);
  EXPECT_EQ(f.form.txt_GerCarry().Text(), "155");
}

TEST(CarryAutoFill, ReplacesACarryTypedByHand) {
  CoreFixture f;
  f.project.ChrSelNo = 1;
  f.form.txt_ForCup().SetText("150");
  f.form.txt_GerCarry().SetText("200");
  // Focus alone overwrites the 200: the distance 150 lies between 139 and 157.
  f.clubs.txt_GerCarry_GotFocus();
  EXPECT_EQ(f.form.txt_GerCarry().Text(), "157");
}

TEST(CarryAutoFill, HeightOptionEvents) {
  CoreFixture f;
  f.project.ChrSelNo = 1;
  // 93 is itself a carry of this table, so the two senses give different results, 116 and 93.
  f.form.txt_ForCup().SetText("93");
  f.form.txt_UpDown().SetText("12");

  f.clubs.op_UpDown_GotFocus(0);  // focus alone keeps the height
  EXPECT_EQ(f.form.txt_UpDown().Text(), "12");
  EXPECT_EQ(f.form.txt_GerCarry().Text(), "116");

  // A release empties the height box even when the sense stays, then fills by the sense
  // selected at that moment.
  f.form.op_UpDown().Select(1);
  // The new sense is selected before the event is raised because the handler fills from the
  // current selection.
  f.clubs.op_UpDown_MouseUp(1);
  EXPECT_EQ(f.form.txt_UpDown().Text(), "");
  EXPECT_EQ(f.form.txt_GerCarry().Text(), "93");
}

}  // namespace
}  // namespace shotcalc
