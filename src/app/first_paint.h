// The moment the main window first appears, for the start-up measurements: the package test
// and the start-up benchmark start the program with the environment variable
// SHOTCALC_FIRST_PAINT_FD set to an open file descriptor and read the time from it.
#pragma once

class QWidget;

namespace shotcalc {

// The environment variable that names the descriptor.
inline constexpr char kFirstPaintFdVariable[] = "SHOTCALC_FIRST_PAINT_FD";

// When SHOTCALC_FIRST_PAINT_FD holds the decimal number of an open file descriptor: writes the
// CLOCK_MONOTONIC time in nanoseconds, as decimal text and a newline, to it once, as soon as
// `window` has been painted for the first time (its painting and that of its children done and
// handed to the screen), then closes it. The variable is taken out of the environment at this
// call, so only the first window asked for reports. Without the variable, or with anything but
// such a number in it, nothing is installed and nothing is written. Does nothing on Windows.
void ReportFirstPaint(QWidget* window);

}  // namespace shotcalc
