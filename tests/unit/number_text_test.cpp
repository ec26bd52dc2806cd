/*
 * Checks the conversions between typed text and numbers by calling them directly, with no form or
 * module involved. Text is first judged for its form, then parsed to single or double precision,
 * with 0 standing in for what is not a number; the other direction rounds halves to even and
 * writes the shortest text. Results are compared exactly, without a tolerance, so a last-bit
 * difference fails. Most cases are table rows with a printer for failures. One test switches the
 * locale of the whole process and has to put it back before others run.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <string>
#include <string_view>

namespace shotcalc {
namespace {

struct FormCase {
  const char* name;
  const char* text;
  bool isNumber;
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.text << "\" is " << (c.isNumber ? "a number" : "not a number");
}

class NumberFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(NumberFormTest, AcceptsDigitsWithAtMostOnePoint) {
  EXPECT_EQ(IsNumberText(GetParam().text), GetParam().isNumber) << '"' << GetParam().text << '"';
}

// One digit on either side of the point is enough, so "1." and ".5" pass and "." does not. Blanks,
// signs, exponents, "inf", "nan" and "0x10" are texts that strtod would read at least in part, so
// these rows fail if the check is handed over to it. The upper limit is that of a float, even for
// text later parsed as a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFormTest,
    ::testing::Values(FormCase{"zero", "0", true}, FormCase{"leading_zeros", "007", true},
                      FormCase{"trailing_point", "1.", true}, FormCase{"leading_point", ".5", true},
                      FormCase{"decimal", "150.25", true}, FormCase{"empty", "", false},
                      FormCase{"lone_point", ".", false}, FormCase{"two_points", "1.2.3", false},
                      FormCase{"leading_blank", " 1", false},
                      FormCase{"trailing_blank", "1 ", false}, FormCase{"exponent", "1e5", false},
                      FormCase{"minus", "-1", false}, FormCase{"plus", "+1", false},
                      FormCase{"full_width_digit", "\xEF\xBC\x91", false},
                      FormCase{"comma", "1,5", false}, FormCase{"inf", "inf", false},
                      FormCase{"nan", "nan", false}, FormCase{"hexadecimal", "0x10", false},
                      // 39 digits: beyond single precision, though a double holds it
                      FormCase{"beyond_single", "999999999999999999999999999999999999999", false},
                      // just below the largest float: still a number
                      FormCase{"just_below_largest_single",
                               "340282346638528859811704183484516925440", true},
                      // a value too small for single precision reads as 0, a number
                      FormCase{"below_smallest_single",
                               "0.000000000000000000000000000000000000000000000000001", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseSingle, RoundsTheDecimalTextOnce) {
  // 1.15 as a float is 1.14999997615814..., not the double 1.15 rounded twice.
  EXPECT_EQ(*ParseSingle("1.15"), 1.15f);
  // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
  // even one.
  EXPECT_EQ(*ParseSingle("16777217"), 16777216.0f);
  EXPECT_EQ(*ParseDouble("0.1"), 0.1);
  EXPECT_EQ(*ParseSingle("0.000000000000000000000000000000000000000000000000001"), 0.0f);
}

// A result of 0 does not tell a typed "0" from faulty text; IsNumberText has to be asked for that.
// Text beyond the float range also gives 0, not infinity.
TEST(TextToNumber, NonNumbersReadAsZero) {
  EXPECT_EQ(TextToDouble("."), 0.0);
  EXPECT_EQ(TextToSingle("abc"), 0.0f);
  EXPECT_EQ(TextToSingle("999999999999999999999999999999999999999"), 0.0f);
}

// German numbers, under the POSIX name and under the Windows C runtime's. musl, the C library
// of the WebAssembly build, takes any name and keeps the C locale's numbers under it.
bool LoadCommaLocale() {
  // A null name only queries the locale. The result is copied because a later setlocale may
  // overwrite the string it points to.
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  for (const char* name : {"de_DE.UTF-8", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point == std::string_view(","))
      return true;
  }
  // A name may have been accepted without bringing a decimal comma, so the earlier locale is
  // restored before reporting failure. On success the new locale stays set and the caller restores
  // it.
  std::setlocale(LC_ALL, saved.c_str());
  return false;
}

TEST(TextToNumber, IgnoresACommaLocale) {
  // Saved here as well, since LoadCommaLocale does not hand back the name it replaced.
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (!LoadCommaLocale()) {
    // The build makes one under LOCPATH for the run that must not skip.
    if (std::getenv("SHOTCALC_REQUIRE_COMMA_LOCALE")) FAIL() << "no German locale loaded";
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  // Without a comma in force the three checks below would pass while proving nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  // A parser that follows the locale would stop at the point and return 1.
  EXPECT_EQ(TextToDouble("1.5"), 1.5);
  EXPECT_EQ(SingleToText(87.17f), "87.17");
  EXPECT_EQ(DoubleToText(0.5236), "0.5236");
  std::setlocale(LC_ALL, saved.c_str());
}

struct RoundCase {
  const char* name;
  double x;
  int places;
  double expected;
};

// 17 digits identify a double; the default of 6 would print 0.523598775598299 as 0.523599.
void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.name << ": " << std::setprecision(17) << c.x << " to " << c.places << " places is "
      << c.expected;
}

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(GetParam().x, GetParam().places), GetParam().expected);
}

// 2.5, 3.5, 0.125 and 0.375 are exact in binary and so are real ties: 12.5 hundredths go to 12,
// 37.5 to 38. The last three rows are no ties and round to the nearest value.
INSTANTIATE_TEST_SUITE_P(Values, RoundTest,
                         ::testing::Values(RoundCase{"half_down_to_even", 2.5, 0, 2},
                                           RoundCase{"half_up_to_even", 3.5, 0, 4},
                                           RoundCase{"negative_half_to_even", -2.5, 0, -2},
                                           RoundCase{"hundredths_half_down", 0.125, 2, 0.12},
                                           RoundCase{"hundredths_half_up", 0.375, 2, 0.38},
                                           RoundCase{"drift_tenths", 5.196152, 1, 5.2},
                                           RoundCase{"radians", 0.523598775598299, 4, 0.5236},
                                           RoundCase{"power", 87.1666666, 2, 87.17}),
                         [](const auto& info) { return std::string(info.param.name); });

// The float argument must give a float back: a double 9.1 would not equal 9.1f.
TEST(RoundSingle, ResultIsAFloat) {
  // 9.099999 (7 x 1.3 in single precision) rounds to the float nearest 9.1.
  EXPECT_EQ(RoundHalfEven(9.099999f, 1), 9.1f);
}

// The value is held as a double for both kinds; single picks the function, and the test narrows
// the value to float first.
struct TextCase {
  const char* name;
  double value;
  bool single;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name << ": " << (c.single ? "single " : "double ") << std::setprecision(17) << c.value
      << " shows as \"" << c.text << '"';
}

class NumberToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, ShortestFormUpToThePrecision) {
  const TextCase& c = GetParam();
  EXPECT_EQ(c.single ? SingleToText(static_cast<float>(c.value)) : DoubleToText(c.value), c.text);
}

// Singles show up to seven digits and doubles up to fifteen. A whole number with more digits turns
// to exponent form: 1234567 stays plain, while 12345678 is rounded to 1.234568E+07. 0.1 + 0.2 is
// 0.30000000000000004 as a double, and fifteen digits bring it back to 0.3. Minus zero loses its
// sign, and exponents have at least two digits, as in 1E-05.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextTest,
    ::testing::Values(
        TextCase{"single_power", 87.17, true, "87.17"}, TextCase{"single_whole", 100, true, "100"},
        TextCase{"single_negative", -9.2, true, "-9.2"},
        TextCase{"single_minus_zero", -0.0, true, "0"}, TextCase{"single_zero", 0, true, "0"},
        TextCase{"single_seven_digits", 9.099999, true, "9.099999"},
        TextCase{"single_tenth", 0.1, true, "0.1"},
        TextCase{"single_eight_digits_exponent", 12345678, true, "1.234568E+07"},
        TextCase{"single_seven_digits_whole", 1234567, true, "1234567"},
        TextCase{"single_small_exponent", 0.00001, true, "1E-05"},
        TextCase{"double_radians", 0.5236, false, "0.5236"},
        TextCase{"double_right_angle", 1.5708, false, "1.5708"},
        TextCase{"double_minus_zero", -0.0, false, "0"},
        TextCase{"double_fifteen_digits_rounded", 0.1 + 0.2, false, "0.3"},
        TextCase{"double_exponent", 1e15, false, "1E+15"},
        TextCase{"double_fifteen_digits_whole", 123456789012345, false, "123456789012345"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shotcalc
