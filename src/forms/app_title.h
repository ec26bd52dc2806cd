// The application title: the title of the message boxes that are given none of their own.
#pragma once

namespace shotcalc {

inline constexpr char kApplicationTitle[] = "shotcalc";

}  // namespace shotcalc
