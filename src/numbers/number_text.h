// Numbers as the boxes hold them and as the labels show them.
//
// The decimal point is "." whatever the locale: the number boxes admit only that point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shotcalc {

// A number as it can be typed into a number box: one or more ASCII digits with at most one
// "." among them ("1.", ".5" and "007" qualify; ".", " 1", "1e5" and "-1" do not).
bool IsNumberForm(std::string_view text);

// The text as a double or float, correctly rounded. Empty when the text is not of the number
// form or its value overflows that precision; a value too small for it comes out as 0.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseSingle(std::string_view text);

// The number form with a value that is finite in single precision.
bool IsNumberText(std::string_view text);

// The value of a box text the input check has let through; 0 for any other text, so that
// nothing outside the number form can ever reach the arithmetic as inf or nan.
double TextToDouble(std::string_view text);
float TextToSingle(std::string_view text);

// Round(x, n): x scaled by 10^n in double, rounded half to even, scaled back.
double RoundHalfEven(double x, int places);
float RoundHalfEven(float x, int places);

// A float with at most seven significant digits, a double with at most fifteen: no trailing
// zeros, no point for a whole number, 0 never signed, exponent form beyond that
// ("1.234568E+07", "1E-05").
std::string SingleToText(float value);
std::string DoubleToText(double value);

}  // namespace shotcalc
