// The shot result through the calculate sequence: what the labels show, when a box is shown,
// and what carries over from one press to the next.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core_fixture.h"
#include "number_text.h"

namespace shotcalc {
namespace {

using shotcalc::testing::CoreFixture;
using shotcalc::testing::Quoted;

constexpr Rgb kMagenta{0xFF, 0x00, 0xFF};
constexpr Rgb kBlue{0x00, 0x00, 0xFF};

TEST(ShotResult, TheRequestFromEndToEnd) {
  CoreFixture f;
  f.Enter("10", "150", "180", "4");
  f.form.op_Huukou().Select(1);
  f.form.SetFocusTo("Command1");
  Command1_Click(f.module);
  EXPECT_EQ(f.Results(), "87.17|5.2|右に|2.3|-9.2|0.5236");
  EXPECT_EQ(f.form.lab_AnserLR().ForeColor(), kMagenta);
  EXPECT_EQ(f.form.Focus(), "txt_UpDown");
  EXPECT_TRUE(f.form.Messages().Shown().empty());
  EXPECT_FLOAT_EQ(f.module.NeedLen, 156.9f);
  EXPECT_EQ(f.module.InputErr, 0);
}

TEST(ShotResult, RefusedPowerKeepsTheEarlierLabels) {
  CoreFixture f;
  f.Enter("5", "140", "160", "6");
  f.form.op_UpDown().Select(1);
  f.form.op_Chr().Select(0);
  f.form.op_Huukou().Select(9);
  Command1_Click(f.module);
  ASSERT_EQ(f.Results(), "83.72|6.8|左に|3.3|2.75|0.5236");
  EXPECT_EQ(f.form.lab_AnserLR().ForeColor(), kBlue);

  // 190 yards with a 180 carry needs 106.19 percent.
  f.Enter("0", "190", "180", "2");
  f.form.op_UpDown().Select(0);
  f.form.op_Chr().Select(1);
  f.form.op_Huukou().Select(5);
  f.form.SetFocusTo("Command1");
  Command1_Click(f.module);
  EXPECT_EQ(f.Results(), "83.72|6.8|左に|3.3|2.75|0.5236");
  EXPECT_EQ(f.form.lab_AnserLR().ForeColor(), kBlue);
  ASSERT_EQ(f.form.Messages().Shown().size(), 1u);
  const ShownMessage& box = f.form.Messages().Shown()[0];
  EXPECT_EQ(box.text,
            "計算上は[ 191.15 ]ヤード以上飛ばすギアが必要です。\r\n\r\n"
            "クラブを変更した方がいいと思います。");
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_EQ(box.title, "shotcalc");
  EXPECT_FALSE(box.windowVisible);
  EXPECT_TRUE(f.form.Window().Visible());
  // The refused calculation's values stay in the module; SideText only changes with labels.
  EXPECT_FLOAT_EQ(f.module.PawerPer, 106.19f);
  EXPECT_EQ(f.module.SideText, "左に");
  // The press still ends with the focus in the height box.
  EXPECT_EQ(f.form.Focus(), "txt_UpDown");

  // A press that passes writes all six labels again.
  f.Enter("10", "150", "180", "4");
  f.form.op_Huukou().Select(1);
  Command1_Click(f.module);
  EXPECT_EQ(f.Results(), "87.17|5.2|右に|2.3|-9.2|0.5236");
}

TEST(ShotResult, NegativeDistanceWarnsWithTheWindowShownAndGoesOn) {
  CoreFixture f;
  f.Enter("40", "10", "150", "3");
  f.form.op_UpDown().Select(1);
  f.form.op_Huukou().Select(2);
  Command1_Click(f.module);
  ASSERT_EQ(f.form.Messages().Shown().size(), 1u);
  const ShownMessage& box = f.form.Messages().Shown()[0];
  EXPECT_EQ(box.text, "『かっぷまでの距離』が何だか変な気がします。");
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_EQ(box.title, "shotcalc");
  EXPECT_TRUE(box.windowVisible);
  EXPECT_EQ(f.Results(), "-10.29|3.2|右に|2.44|23|0.7854");
}

TEST(ShotResult, StraightCellsKeepTheSideColourAndShowNoSide) {
  CoreFixture f;
  f.Enter("5", "140", "160", "6");
  f.form.op_UpDown().Select(1);
  f.form.op_Chr().Select(0);
  f.form.op_Huukou().Select(9);
  Command1_Click(f.module);  // blue "左に"
  f.Enter("10", "150", "180", "4");
  f.form.op_UpDown().Select(0);
  f.form.op_Chr().Select(1);
  f.form.op_Huukou().Select(1);
  Command1_Click(f.module);  // magenta "右に"
  ASSERT_EQ(f.form.lab_AnserLR().ForeColor(), kMagenta);

  f.Enter("0", "160", "170", "4");
  f.form.op_Chr().Select(2);
  f.form.op_Huukou().Select(12);
  Command1_Click(f.module);
  EXPECT_EQ(f.Results(), "96.38|0||-3.84|0|1.5708");
  EXPECT_EQ(f.form.lab_AnserLR().ForeColor(), kMagenta);
}

TEST(ShotResult, AcrossCellsKeepTheHeadSignOfTheLastPress) {
  // Cells 0 and 8 leave HeadSign as it was; their along-wind change is 0, so it shows as 0.
  CoreFixture f;
  f.Enter("0", "150", "180", "4");
  f.form.op_Huukou().Select(1);
  Command1_Click(f.module);
  ASSERT_EQ(f.module.HeadSign, -1.0f);
  f.form.op_Huukou().Select(8);
  Command1_Click(f.module);
  EXPECT_EQ(f.module.HeadSign, -1.0f);
  EXPECT_EQ(f.form.lab_AnserWindLen().Caption(), "0");
  EXPECT_EQ(f.form.lab_AnserLR().Caption(), "左に");
}

TEST(ShotResult, ExactlyFullPowerIsShown) {
  CoreFixture f;
  f.Enter("0", "150", "150", "0");
  Command1_Click(f.module);
  EXPECT_EQ(f.Results(), "100|0|右に|0|0|0");
  EXPECT_TRUE(f.form.Messages().Shown().empty());
}

// The height gain: what the height difference adds to the distance the shot must carry,
// height x UpDownRate x DandouLenRate. Without wind the required distance is the distance to
// the cup plus that gain alone, so a fault in the gain's share shows here by its name.
struct HeightCase {
  const char* name;
  const char* height;
  std::int16_t sense;       // op_UpDown: 0 the green higher, 1 lower
  std::int16_t trajectory;  // op_Chr
  const char* distance;
  const char* carry;
  const char* gain;   // UpDownLen
  const char* need;   // NeedLen: the distance plus the gain
  const char* power;  // lab_AnserPawer
};

void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name << ": height " << c.height << (c.sense == 0 ? " higher" : " lower") << ", op_Chr("
      << c.trajectory << "), distance " << c.distance << ", carry " << c.carry
      << ", no wind; expects a height gain of " << c.gain << ", a required distance of " << c.need
      << " and the power " << c.power;
}

class HeightGainTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightGainTest, AddsItsShareToTheRequiredDistance) {
  const HeightCase& c = GetParam();
  CoreFixture f;
  f.Enter(c.height, c.distance, c.carry, "0");
  f.form.op_UpDown().Select(c.sense);
  f.form.op_Chr().Select(c.trajectory);
  Command1_Click(f.module);
  ASSERT_EQ(f.form.Messages().Shown().size(), 0u)
      << "the distance " << c.distance << " plus the height gain " << c.gain
      << " brings no box, but this one came: " << f.form.Messages().Shown()[0].text;
  EXPECT_EQ(SingleToText(f.module.UpDownLen), c.gain)
      << "the height gain: height x UpDownRate x DandouLenRate";
  EXPECT_EQ(SingleToText(f.module.NeedLen), c.need)
      << "the height gain's share of the required distance: with no wind it is the distance "
      << c.distance << " plus the height gain " << c.gain;
  EXPECT_EQ(f.form.lab_AnserPawer().Caption(), c.power)
      << "the power from the distance plus the height gain " << c.gain;
  // Shown as the change of the ball's carry: the opposite sign.
  EXPECT_EQ(f.form.lab_AnserUpDownLen().Caption(), SingleToText(-f.module.UpDownLen))
      << "the height gain as the label shows it";
}

INSTANTIATE_TEST_SUITE_P(
    Heights, HeightGainTest,
    ::testing::Values(
        // 10 x 0.8 x 1.15
        HeightCase{"higher_middle", "10", 0, 1, "150", "180", "9.2", "159.2", "88.44"},
        // 10 x -0.5 x 1.15
        HeightCase{"lower_middle", "10", 1, 1, "150", "180", "-5.75", "144.25", "80.14"},
        // 20 x 0.8 x 1.2
        HeightCase{"higher_high", "20", 0, 2, "100", "130", "19.2", "119.2", "91.69"},
        // 40 x -0.5 x 1.1
        HeightCase{"lower_low", "40", 1, 0, "200", "180", "-22", "178", "98.89"},
        HeightCase{"level", "0", 0, 1, "150", "180", "0", "150", "83.33"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverflowCase {
  const char* name;
  const char* height;
  const char* distance;
  const char* carry;
  const char* wind;
  std::int16_t cell;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
  *os << c.name << ": height " << Quoted(c.height) << ", distance " << Quoted(c.distance)
      << ", carry " << Quoted(c.carry) << ", wind " << Quoted(c.wind) << ", cell " << c.cell;
}

class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowTest, RefusedWithAMessageAndNothingWritten) {
  const OverflowCase& c = GetParam();
  CoreFixture f;
  f.Enter(c.height, c.distance, c.carry, c.wind);
  f.form.op_Huukou().Select(c.cell);
  Command1_Click(f.module);
  EXPECT_EQ(f.Results(), "|||||");
  ASSERT_EQ(f.form.Messages().Shown().size(), 1u);
  const ShownMessage& box = f.form.Messages().Shown()[0];
  EXPECT_EQ(box.text, "計算結果が大きすぎます。入力した値を確認してください。");
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_FALSE(box.windowVisible);
  EXPECT_TRUE(f.form.Window().Visible());
}

// 3e38 fits a float; 1.5 times it, or the sum of two such, does not.
INSTANTIATE_TEST_SUITE_P(
    Inputs, OverflowTest,
    ::testing::Values(
        OverflowCase{"wind_drift", "0", "100", "100", "300000000000000000000000000000000000000", 8},
        OverflowCase{"distance_plus_wind", "0", "300000000000000000000000000000000000000", "100",
                     "300000000000000000000000000000000000000", 12},
        OverflowCase{"distance_plus_height", "300000000000000000000000000000000000000",
                     "300000000000000000000000000000000000000", "100", "0", 0},
        // a tiny carry makes the power too large even in double precision
        OverflowCase{"tiny_carry", "0", "300000000000000000000000000000000000000",
                     "0.00000000000000000000000000000000000000000000000000000000000000000000000"
                     "00000000000000000000000000000000000000000000000000000000000000000000000"
                     "00000000000000000000000000000000000000000000000000000000000000000000000"
                     "00000000000000000000000000000000000000000000000000000000000000000000000"
                     "000000000001",
                     "0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShotResult, HugeButFiniteResultsShowInExponentForm) {
  CoreFixture f;
  f.Enter("0", "1", "0.0000001", "0");
  Command1_Click(f.module);
  EXPECT_EQ(f.form.Messages().Shown().size(), 1u);  // far above 100 percent: refused
  f.form.Messages().Clear();
  f.Enter("0", "10000000", "1000000", "0");
  Command1_Click(f.module);
  EXPECT_EQ(f.form.Messages().Shown().size(), 1u);  // 1000 percent: refused, no inf anywhere
  f.Enter("12345678", "0", "99999999999", "0");
  f.form.op_UpDown().Select(1);
  Command1_Click(f.module);
  // 12345678 x -0.5 x 1.15 is -7098764.5 in single precision; seven digits round the tie
  // to the even neighbour.
  EXPECT_EQ(f.form.lab_AnserUpDownLen().Caption(), "7098764");
}

}  // namespace
}  // namespace shotcalc
