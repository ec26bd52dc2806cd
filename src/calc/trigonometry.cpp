// The C libraries' own sine and cosine disagree in the last bits. MinGW-w64's use the x87
// instructions, whose cosine of the double nearest pi/2 has only five digits right
// (6.1230318e-17 against 6.123233995736766e-17): at 90 degrees the drift is that cosine times
// the wind, so a huge wind drifted differently on Windows and on Linux. glibc's are one unit in
// the last place off for about one angle in seven hundred (the cosine of 61.6 degrees).
//
// So each function is computed in quad precision by GCC's libquadmath and rounded once to
// double: the correctly rounded double but in the rarest of cases, and the same one wherever the
// library is. Where long double is itself quad precision (WebAssembly, whose C library is musl),
// its functions do the same without libquadmath. Without either (MSVC) the C++ library's own
// double functions are taken.
#include "trigonometry.h"

#include <cfloat>

#ifdef SHOTCALC_QUADMATH
#include <quadmath.h>
#else
#include <cmath>
#endif

namespace shotcalc {

#ifdef SHOTCALC_QUADMATH

double Sine(double radians) { return static_cast<double>(sinq(radians)); }
double Cosine(double radians) { return static_cast<double>(cosq(radians)); }
double ArcTangent(double x) { return static_cast<double>(atanq(x)); }

#elif LDBL_MANT_DIG == 113  // long double is IEEE quad precision

double Sine(double radians) {
  return static_cast<double>(std::sin(static_cast<long double>(radians)));
}
double Cosine(double radians) {
  return static_cast<double>(std::cos(static_cast<long double>(radians)));
}
double ArcTangent(double x) { return static_cast<double>(std::atan(static_cast<long double>(x))); }

#else

double Sine(double radians) { return std::sin(radians); }
double Cosine(double radians) { return std::cos(radians); }
double ArcTangent(double x) { return std::atan(x); }

#endif

}  // namespace shotcalc
