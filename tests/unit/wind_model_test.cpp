// The wind and trajectory model, run in the order the shot result runs it.
#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "number_text.h"

namespace shotcalc {
namespace {

using shotcalc::testing::CoreFixture;
using shotcalc::testing::Quoted;

// One row: the state of the window's controls, then the three values that the model must reach
// from it, kept as text so that they are compared as printed.
struct ModelCase {
  const char* name;
  std::int16_t cell;
  std::string wind;
  std::int16_t trajectory;  // op_Chr
  // Ticks chk_ManuHuukou, so that the typed angle counts and not the angle of the cell.
  bool manual;
  // Left empty in the rows that take the angle from the cell.
  std::string angle;  // txt_InputKakudo
  // Expected, as the values print with seven digits
  const char* windLen;
  const char* massMove;  // before the result rounds it
  const char* kakudo;
};

// Puts the row's input and expected values into the failure message, so that a failure can be read
// without looking the row up.
void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name << ": cell " << c.cell << ", wind " << Quoted(c.wind) << ", op_Chr(" << c.trajectory
      << ")" << (c.manual ? ", manual angle " + Quoted(c.angle) : std::string(", direction cells"))
      << "; expects WindLen " << c.windLen << ", MassMove " << c.massMove << ", Kakudo "
      << c.kakudo;
}

class WindModelTest : public ::testing::TestWithParam<ModelCase> {};

// Kakudo is checked last, after both calculations, so a row also shows that the drift step leaves
// the right angle behind.
TEST_P(WindModelTest, AlongWindChangeDriftAndAngle) {
  const ModelCase& c = GetParam();
  CoreFixture f;
  f.form.op_Huukou().Select(c.cell);
  f.form.op_Chr().Select(c.trajectory);
  f.form.txt_Wind().SetText(c.wind);
  f.form.chk_ManuHuukou().SetValue(c.manual ? 1 : 0);
  f.form.txt_InputKakudo().SetText(c.angle);

  // The order is fixed: ReadSelections takes the controls into the module, SetRates derives the
  // wind class, signs and rates from them, and the two calculations build on those.
  f.module.ReadSelections();
  f.module.SetRates();
  f.module.CalcWindLen();
  EXPECT_EQ(SingleToText(f.module.WindLen), c.windLen);
  f.module.CalcMassMove();
  EXPECT_EQ(SingleToText(f.module.MassMove), c.massMove);
  EXPECT_EQ(SingleToText(f.module.Kakudo), c.kakudo);
}

// The turned rows can be traced by hand with op_Chr(1): at 30 degrees and wind 4, WindLen is 4 x
// sin 30 = 2 and MassMove 4 x 1.5 x cos 30 = 5.196152. With 20 typed and wind 5 they are 5 x sin
// 20 = 1.710101 and 7.5 x cos 20 = 7.047694. Both values are sizes without a direction: cells 0
// and 8 give the same drift, and cells 4 and 12 both give a positive WindLen. SideSign and
// HeadSign carry the direction.
INSTANTIATE_TEST_SUITE_P(
    Cells, WindModelTest,
    ::testing::Values(
        ModelCase{"up_class4", 4, "4", 1, false, "", "3", "0", "90"},
        ModelCase{"up_class5_subtracts", 4, "5", 1, false, "", "3.4", "0", "90"},
        ModelCase{"down_class4_no_correction", 12, "4", 1, false, "", "3.2", "0", "90"},
        ModelCase{"down_class8", 12, "8", 1, false, "", "6.9", "0", "90"},
        ModelCase{"down_class5", 12, "5", 1, false, "", "4.6", "0", "90"},
        ModelCase{"left_low_speed7", 0, "7", 0, false, "", "0", "9.099999", "0"},
        ModelCase{"right_low_speed7", 8, "7", 0, false, "", "0", "9.099999", "0"},
        ModelCase{"thirty_up_middle", 1, "4", 1, false, "", "2", "5.196152", "30"},
        ModelCase{"fortyfive_up", 2, "4", 1, false, "", "2.828427", "4.24264", "45"},
        ModelCase{"sixty_up", 3, "4", 1, false, "", "3.464102", "3", "60"},
        ModelCase{"manual_cell5_angle20", 5, "5", 1, true, "20", "1.710101", "7.047694", "20"},
        ModelCase{"manual_cell0_angle_sets_drift", 0, "5", 1, true, "20", "0", "7.047694", "20"},
        ModelCase{"manual_cell4_keeps_typed_angle", 4, "4", 1, true, "20", "3", "0", "20"},
        ModelCase{"no_wind_straight", 4, "0", 2, false, "", "0", "0", "90"},
        ModelCase{"no_wind_turned", 13, "0", 2, false, "", "0", "0", "30"},
        // 10 m and above take class 9, the nearest: 10 x 0.7 + 0.9 and 12 x 0.8 + 0.8
        ModelCase{"up_ten_metres_class9", 4, "10", 1, false, "", "7.9", "0", "90"},
        ModelCase{"down_twelve_metres_class9", 12, "12", 1, false, "", "10.4", "0", "90"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClassCase {
  const char* wind;
  // The expected WindRank, from 1 to 9.
  std::int16_t rank;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
  *os << "wind " << Quoted(c.wind) << " in class " << c.rank;
}

class WindClassTest : public ::testing::TestWithParam<ClassCase> {};

// The rows sit on both sides of the limits, which lie at the halves: 7.5 and 8.49 are class 8, and
// 8.5 is already class 9. Class 1 begins at 0, and class 9 has no upper limit, as 250 shows.
TEST_P(WindClassTest, LowerBoundIncludedUpperExcluded) {
  CoreFixture f;
  f.form.txt_Wind().SetText(GetParam().wind);
  // The class is ready after these two calls; no calculation has to run for it.
  f.module.ReadSelections();
  f.module.SetRates();
  EXPECT_EQ(f.module.WindRank, GetParam().rank) << GetParam().wind;
}

INSTANTIATE_TEST_SUITE_P(Speeds, WindClassTest,
                         ::testing::Values(ClassCase{"0", 1}, ClassCase{"1.49", 1},
                                           ClassCase{"1.5", 2}, ClassCase{"2.5", 3},
                                           ClassCase{"4.49", 4}, ClassCase{"7.5", 8},
                                           ClassCase{"8.49", 8}, ClassCase{"8.5", 9},
                                           ClassCase{"9.99", 9}, ClassCase{"10", 9},
                                           ClassCase{"250", 9}),
                         [](const auto& info) {
                           // A test name may not hold a point, so the wind text goes through
                           // RowName first.
                           return std::string("wind")
                               .append(shotcalc::testing::RowName(info.param.wind))
                               .append("_class")
                               .append(std::to_string(info.param.rank));
                         });

struct SignCase {
  std::int16_t cell;
  // 1 for cells 0 to 3 and 5 to 7, -1 for 8 to 11 and 13 to 15, and 0 for the two cells straight
  // along the shot, 4 and 12.
  float side;
  // -1 for the upper cells, 1 for the lower ones. Cells 0 and 8 blow straight across and have no
  // sign of their own, so their rows expect the 7 set beforehand.
  float head;
};

void PrintTo(const SignCase& c, std::ostream* os) {
  *os << "cell " << c.cell << ": SideSign " << c.side << ", HeadSign " << c.head;
}

class CellSignTest : public ::testing::TestWithParam<SignCase> {};

// The 7 is a value that no cell sets, so finding it afterwards proves that SetRates did not write
// HeadSign.
TEST_P(CellSignTest, SideAndHeadByArrow) {
  CoreFixture f;
  f.form.txt_Wind().SetText("3");
  f.module.HeadSign = 7;  // cells 0 and 8 must leave it alone
  f.form.op_Huukou().Select(GetParam().cell);
  f.module.ReadSelections();
  f.module.SetRates();
  EXPECT_EQ(f.module.SideSign, GetParam().side);
  EXPECT_EQ(f.module.HeadSign, GetParam().head);
}

INSTANTIATE_TEST_SUITE_P(
    AllCells, CellSignTest,
    ::testing::Values(SignCase{0, 1, 7}, SignCase{1, 1, -1}, SignCase{2, 1, -1}, SignCase{3, 1, -1},
                      SignCase{4, 0, -1}, SignCase{5, 1, 1}, SignCase{6, 1, 1}, SignCase{7, 1, 1},
                      SignCase{8, -1, 7}, SignCase{9, -1, -1}, SignCase{10, -1, -1},
                      SignCase{11, -1, -1}, SignCase{12, 0, 1}, SignCase{13, -1, 1},
                      SignCase{14, -1, 1}, SignCase{15, -1, 1}),
    [](const auto& info) { return "cell" + std::to_string(info.param.cell); });

TEST(WindModel, RatesByHeightAndTrajectory) {
  CoreFixture f;
  f.form.txt_Wind().SetText("0");
  f.form.op_UpDown().Select(1);
  f.form.op_Chr().Select(2);
  f.module.ReadSelections();
  f.module.SetRates();
  EXPECT_EQ(f.module.UpDownRate, -0.5f);
  // The f matters: 1.2 as a double is not equal to the nearest single, and an exact comparison
  // with it would fail.
  EXPECT_EQ(f.module.DandouLenRate, 1.2f);
  EXPECT_EQ(f.module.DandouMassRate, 1.7f);
}

TEST(WindModel, ManualModeHiddenColumnKeepsTheLastAngle) {
  // Cells of columns 2 and 3 cannot be picked in the manual mode; if one is selected there
  // the along-wind angle stays as it was.
  CoreFixture f;
  f.form.txt_Wind().SetText("4");
  f.form.chk_ManuHuukou().SetValue(1);
  f.form.op_Huukou().Select(2);
  // Set by hand as the angle left from an earlier run. It must differ from the 45 degrees of cell
  // 2, or the test could not tell keeping from setting.
  f.module.Kakudo = 30;
  f.module.ReadSelections();
  f.module.SetRates();
  f.module.CalcWindLen();
  EXPECT_EQ(f.module.Kakudo, 30.0f);
  // 4 x sin 30 = 2, while the cell's own 45 degrees would give 2.828427.
  EXPECT_EQ(f.module.WindLen, 2.0f);
}

TEST(WindModel, SineAndCosineOfTheNumericFunctions) {
  // SinLen takes the angle in degrees first and then the length it is to scale.
  EXPECT_EQ(Module1::SinLen(90, 5.5f), 5.5f);
  EXPECT_EQ(Module1::SinLen(30, 4), 2.0f);
  // The double nearest to pi / 2 is not exactly pi / 2, so its cosine is about 6e-17, and four
  // times that is still below 1e-15.
  const float across = Module1::CosLen(90, 4);
  EXPECT_NE(across, 0.0f);  // the cosine of 90 degrees in double is tiny, not 0
  EXPECT_LT(across, 1e-15f);
  EXPECT_EQ(Module1::PiValue(), 3.141592653589793);
}

}  // namespace
}  // namespace shotcalc
