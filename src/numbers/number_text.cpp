#include "number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace shotcalc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars reports both overflow and underflow as out of range; in the number form a value
// overflows only when a non-zero digit stands before the point.
bool HasNonZeroWholePart(std::string_view text) {
  for (char c : text) {
    if (c == '.') return false;
    if (c != '0') return true;
  }
  return false;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
  if (!IsNumberForm(text)) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    if (HasNonZeroWholePart(text)) return std::nullopt;
    return T{0};
  }
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// As printf's "%.<digits>G", but with "." whatever the locale.
std::string FormatG(double value, int digits) {
  if (value == 0) return "0";  // also -0
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  if (ec != std::errc()) return "0";  // cannot happen: 64 characters hold any double
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace

bool IsNumberForm(std::string_view text) {
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }
std::optional<float> ParseSingle(std::string_view text) { return Parse<float>(text); }

bool IsNumberText(std::string_view text) { return ParseSingle(text).has_value(); }

double TextToDouble(std::string_view text) { return ParseDouble(text).value_or(0.0); }
float TextToSingle(std::string_view text) { return ParseSingle(text).value_or(0.0f); }

double RoundHalfEven(double x, int places) {
  const double scale = std::pow(10.0, places);
  return std::nearbyint(x * scale) / scale;  // the default rounding mode: halves to even
}

float RoundHalfEven(float x, int places) {
  return static_cast<float>(RoundHalfEven(static_cast<double>(x), places));
}

std::string SingleToText(float value) { return FormatG(static_cast<double>(value), 7); }
std::string DoubleToText(double value) { return FormatG(value, 15); }

}  // namespace shotcalc
