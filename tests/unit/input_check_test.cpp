// The input check through the calculate sequence: which box is refused first, how, and what
// the press leaves behind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core_fixture.h"

namespace shotcalc {
namespace {

using shotcalc::testing::CoreFixture;
using shotcalc::testing::Quoted;

// One row: the texts typed into the boxes, the mode and the refusal awaited. Rows that pass leave
// icon and exeTitle unread. exeTitle says whether the message must carry a title at all.
struct CheckCase {
  const char* name;
  const char* height;
  const char* distance;
  const char* carry;
  const char* wind;
  bool manual;
  const char* angle;
  const char* message;  // empty: the check passes
  MsgIcon icon;
  bool exeTitle;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name << ": height " << Quoted(c.height) << ", distance " << Quoted(c.distance)
      << ", carry " << Quoted(c.carry) << ", wind " << Quoted(c.wind)
      << (c.manual ? ", manual angle " + Quoted(c.angle) : std::string(", direction cells"))
      << "; expects " << (*c.message == '\0' ? std::string("no refusal") : Quoted(c.message));
}

class InputCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputCheckTest, RefusesTheFirstFaultyBox) {
  const CheckCase& c = GetParam();
  CoreFixture f;
  f.Enter(c.height, c.distance, c.carry, c.wind);
  f.form.chk_ManuHuukou().SetValue(c.manual ? 1 : 0);
  f.form.txt_InputKakudo().SetText(c.angle);
  f.form.op_Huukou().Select(c.manual ? 1 : 0);
  // The focus starts on the button so that the outcomes differ: a passing press moves it to
  // txt_UpDown, a refused one leaves it here.
  f.form.SetFocusTo("Command1");

  Command1_Click(f.module);

  EXPECT_EQ(f.module.InputErr, 0);  // every press ends with it back at 0
  EXPECT_TRUE(f.form.Window().Visible());
  const auto& shown = f.form.Messages().Shown();
  if (std::string(c.message).empty()) {
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    EXPECT_FALSE(f.form.lab_AnserPawer().Caption().empty());
    EXPECT_EQ(f.form.Focus(), "txt_UpDown");
    return;
  }
  // Several boxes may be faulty at once, as in all_empty, yet a press shows one message. The
  // assertion also ends the test before shown[0] could index an empty list.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, c.message);
  EXPECT_EQ(shown[0].icon, c.icon);
  EXPECT_EQ(shown[0].title.has_value(), c.exeTitle);
  if (c.exeTitle) {
    EXPECT_EQ(*shown[0].title, "shotcalc");
  }
  // Recorded when the message came up: the window was hidden then, and is visible again once the
  // press ends, as checked above.
  EXPECT_FALSE(shown[0].windowVisible);
  // Nothing calculated, the focus left where it was, the boxes as they were.
  EXPECT_EQ(f.Results(), "|||||");
  EXPECT_EQ(f.form.Focus(), "Command1");
  EXPECT_EQ(f.form.txt_ForCup().Text(), c.distance);
  EXPECT_EQ(f.form.txt_InputKakudo().Text(), c.angle);
}

constexpr MsgIcon E = MsgIcon::Error;
constexpr MsgIcon N = MsgIcon::None;
const char* const kHeightMissing =
    "高低差を入力してください。\r\n\r\n高低差無しならば『 0 』を入力してください。";
const char* const kWindMissing =
    "風速を入力してください。\r\n\r\n無風ならば『 0 』を入力してください。";

// Missing texts are reported in the order distance, carry, height, wind, which is not the order of
// the row's fields: carry_before_height lacks three texts and gets the carry message. The 40-digit
// distance is 1e39, past the largest float of about 3.4e38. A carry of 0.00 is well formed but
// still refused, because the power divides by the carry. The angle limit includes 90 itself, while
// 90.5 is refused.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputCheckTest,
    ::testing::Values(
        CheckCase{"all_empty", "", "", "", "", false, "", "カップまでの距離を入力してください。", E,
                  true},
        CheckCase{"carry_before_height", "", "150", "", "", false, "",
                  "ギアの飛距離を入力してください。", E, true},
        CheckCase{"height_missing", "", "150", "180", "", false, "", kHeightMissing, E, true},
        CheckCase{"wind_missing", "0", "150", "180", "", false, "", kWindMissing, E, true},
        // presence first in every box, then the form
        CheckCase{"presence_before_form", "", ".", "180", "3", false, "", kHeightMissing, E, true},
        CheckCase{"lone_point_distance", "0", ".", "180", "3", false, "",
                  "カップまでの距離には正しい数値を入力してください。", E, true},
        CheckCase{"blank_carry", "0", "150", " ", "3", false, "",
                  "ギアの飛距離には正しい数値を入力してください。", E, true},
        CheckCase{"pasted_sign_height", "-5", "150", "180", "3", false, "",
                  "高低差には正しい数値を入力してください。", E, true},
        CheckCase{"exponent_wind", "0", "150", "180", "1e1", false, "",
                  "風速には正しい数値を入力してください。", E, true},
        CheckCase{"forty_digit_distance", "0", "1000000000000000000000000000000000000000", "180",
                  "3", false, "", "カップまでの距離には正しい数値を入力してください。", E, true},
        CheckCase{"zero_carry", "0", "150", "0.00", "3", false, "",
                  "ギアの飛距離には0より大きい値を入力してください。", E, true},
        CheckCase{"zero_height_and_wind", "0", "150", "180", "0", false, "", "", E, true},
        CheckCase{"mode_off_ignores_angle", "0", "150", "180", "3", false, "500", "", E, true},
        CheckCase{"manual_angle_missing", "0", "150", "180", "3", true, "",
                  "角度を入力してください。", N, false},
        CheckCase{"manual_angle_not_a_number", "0", "150", "180", "3", true, ".",
                  "角度には正しい数値を入力してください。", N, false},
        CheckCase{"manual_angle_90", "0", "150", "180", "3", true, "90", "", E, true},
        CheckCase{"manual_angle_9_5", "0", "150", "180", "3", true, "9.5", "", E, true},
        CheckCase{"manual_angle_90_5", "0", "150", "180", "3", true, "90.5",
                  "角度は0～90の範囲で入力してください。", N, false},
        CheckCase{"manual_angle_100", "0", "150", "180", "3", true, "100",
                  "角度は0～90の範囲で入力してください。", N, false}),
    [](const auto& info) { return std::string(info.param.name); });

class ZeroWindTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ZeroWindTest, ManualModeWritesAZeroAngleAndCalculates) {
  // With a wind of 3 both angles would be refused, one as missing and one as above 90. A new
  // fixture for each keeps the 0 written in the first pass out of the second.
  for (const char* angle : {"", "120"}) {
    CoreFixture f;
    f.Enter("0", "150", "180", GetParam());
    f.form.chk_ManuHuukou().SetValue(1);
    f.form.txt_InputKakudo().SetText(angle);
    Command1_Click(f.module);
    EXPECT_TRUE(f.form.Messages().Shown().empty()) << GetParam() << " / " << angle;
    EXPECT_EQ(f.form.txt_InputKakudo().Text(), "0");
    // 150 / 180 x 100 = 83.333, shown to two places.
    EXPECT_EQ(f.form.lab_AnserPawer().Caption(), "83.33");
  }
}

// Zero is spelled in several ways, so the rule must go by the value and not by the text "0".
// RowName is needed because a test name cannot hold a point: ".0" becomes "point0".
INSTANTIATE_TEST_SUITE_P(WindTexts, ZeroWindTest, ::testing::Values("0", "00", ".0", "0.0", "0."),
                         [](const auto& info) { return shotcalc::testing::RowName(info.param); });

TEST(InputCheck, ModeJustSwitchedOnStillAsksForTheAngle) {
  // Cell 0 selected and the angle box closed: the angle is demanded all the same.
  CoreFixture f;
  f.Enter("0", "150", "180", "3");
  f.form.chk_ManuHuukou().SetValue(1);
  Command1_Click(f.module);
  ASSERT_EQ(f.form.Messages().Shown().size(), 1u);
  EXPECT_EQ(f.form.Messages().Shown()[0].text, "角度を入力してください。");
}

TEST(InputCheck, InputErrIsBackAtZeroAfterEveryPress) {
  CoreFixture f;
  Command1_Click(f.module);  // refused
  EXPECT_EQ(f.module.InputErr, 0);
  f.Enter("0", "150", "180", "0");
  Command1_Click(f.module);  // passes
  EXPECT_EQ(f.module.InputErr, 0);
  // Messages pile up across presses on one fixture, so a count of 1 means the second press added
  // none.
  EXPECT_EQ(f.form.Messages().Shown().size(), 1u);
}

// Called without the rest of the press, CheckInput leaves -1 standing, so the 0 seen after a
// refused press comes from a later step of Command1_Click.
TEST(InputCheck, CheckAloneSetsInputErrOnARefusal) {
  CoreFixture f;
  f.module.CheckInput();
  EXPECT_EQ(f.module.InputErr, -1);
  // Put back by hand, as no press does it here. The last expectation then shows that a passing
  // check leaves 0 alone.
  f.module.InputErr = 0;
  f.Enter("0", "150", "180", "0");
  f.module.CheckInput();
  EXPECT_EQ(f.module.InputErr, 0);
}

}  // namespace
}  // namespace shotcalc
