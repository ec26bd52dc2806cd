// The shot model's sine, cosine and arc tangent in double precision: the same doubles on every
// platform where the build has GCC's quad-precision library or a quad-precision long double (see
// trigonometry.cpp).
#pragma once

namespace shotcalc {

double Sine(double radians);
double Cosine(double radians);
double ArcTangent(double x);

}  // namespace shotcalc
