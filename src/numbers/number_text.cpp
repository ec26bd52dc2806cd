#include "number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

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

#if defined(__cpp_lib_to_chars) && !defined(SHOTCALC_C_NUMBER_CONVERSIONS)

template <typename T>
std::errc FromChars(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
  return ec;
}

// As printf's "%.<digits>g", with "." whatever the locale.
std::string ToChars(double value, int digits) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  if (ec != std::errc()) return "0";  // cannot happen: 64 characters hold any double
  return std::string(buffer, end);
}

#else

// A C++ library without the floating-point from_chars and to_chars (the WebAssembly build's;
// SHOTCALC_C_NUMBER_CONVERSIONS asks for this elsewhere, to test it): the C library's
// conversions, correctly rounded as well, with the locale's decimal point put in and taken out,
// and from_chars' range errors told apart by the result.
char LocalePoint() {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && point[0] != '\0' ? point[0] : '.';
}

template <typename T>
std::errc FromChars(std::string_view text, T& value) {
  std::string local(text);  // a number form: digits and at most one point
  for (char& c : local) {
    if (c == '.') c = LocalePoint();
  }
  char* end = nullptr;
  T parsed{};
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(local.c_str(), &end);
  } else {
    parsed = std::strtod(local.c_str(), &end);
  }
  if (end != local.c_str() + local.size()) return std::errc::invalid_argument;
  if (std::isinf(parsed)) return std::errc::result_out_of_range;
  // Too small for the type: from_chars leaves the value alone and says out of range; a
  // subnormal result it returns as it is.
  if (parsed == 0 && local.find_first_of("123456789") != std::string::npos)
    return std::errc::result_out_of_range;
  value = parsed;
  return std::errc();
}

std::string ToChars(double value, int digits) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return "0";
  std::string text(buffer, static_cast<std::size_t>(length));
  const char point = LocalePoint();
  for (char& c : text) {
    if (c == point) c = '.';
  }
  return text;
}

#endif

template <typename T>
std::optional<T> Parse(std::string_view text) {
  if (!IsNumberForm(text)) return std::nullopt;
  T value{};
  const std::errc ec = FromChars(text, value);
  if (ec == std::errc::result_out_of_range) {
    if (HasNonZeroWholePart(text)) return std::nullopt;
    return T{0};
  }
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// As printf's "%.<digits>G", but with "." whatever the locale.
std::string FormatG(double value, int digits) {
  if (value == 0) return "0";  // also -0
  std::string text = ToChars(value, digits);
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
