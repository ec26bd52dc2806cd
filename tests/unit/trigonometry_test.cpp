// The model's sine, cosine and arc tangent give the correctly rounded doubles, the same on
// every platform. The arguments are the radians of typed angles, (degrees x pi) / 180 in
// double; the expected values are the exact function values rounded to double.
#include "trigonometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace shotcalc {
namespace {

struct TrigCase {
  const char* name;
  double (*function)(double);
  double argument;
  double expected;
};

void PrintTo(const TrigCase& row, std::ostream* os) { *os << row.name; }

class TrigonometryTest : public ::testing::TestWithParam<TrigCase> {};

TEST_P(TrigonometryTest, GivesTheCorrectlyRoundedDouble) {
  const TrigCase& row = GetParam();
  EXPECT_EQ(row.function(row.argument), row.expected) << std::hexfloat << row.argument;
}

INSTANTIATE_TEST_SUITE_P(
    Angles, TrigonometryTest,
    ::testing::Values(
        TrigCase{"sin_20", Sine, 0x1.657184ae74487p-2, 0x1.5e3a8748a0bf5p-2},
        TrigCase{"cos_20", Cosine, 0x1.657184ae74487p-2, 0x1.e11f642522d1cp-1},
        TrigCase{"sin_30_just_below_half", Sine, 0x1.0c152382d7365p-1, 0x1.fffffffffffffp-2},
        TrigCase{"cos_30", Cosine, 0x1.0c152382d7365p-1, 0x1.bb67ae8584cabp-1},
        TrigCase{"sin_45", Sine, 0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1},
        TrigCase{"cos_45_one_bit_above_sin", Cosine, 0x1.921fb54442d18p-1, 0x1.6a09e667f3bcdp-1},
        // Both glibc and MinGW-w64 give 0x1.99f9769abac4cp-1.
        TrigCase{"cos_36_8", Cosine, 0x1.48d913385b227p-1, 0x1.99f9769abac4dp-1},
        TrigCase{"sin_60", Sine, 0x1.0c152382d7365p+0, 0x1.bb67ae8584caap-1},
        TrigCase{"cos_60_just_above_half", Cosine, 0x1.0c152382d7365p+0, 0x1.0000000000001p-1},
        // glibc gives 0x1.e70a09ef08c7p-2.
        TrigCase{"cos_61_6", Cosine, 0x1.133b3f51634acp+0, 0x1.e70a09ef08c6fp-2},
        TrigCase{"sin_90", Sine, 0x1.921fb54442d18p+0, 1.0},
        // MinGW-w64's x87 cosine gives 0x1.1a6p-54.
        TrigCase{"cos_90_tiny_not_zero", Cosine, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
        TrigCase{"atan_1_quarter_pi", ArcTangent, 1.0, 0x1.921fb54442d18p-1}),
    [](const ::testing::TestParamInfo<TrigCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shotcalc
