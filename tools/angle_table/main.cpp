// angle_table: prints the model's sine and cosine of every angle of one decimal place from 0 to
// 360 degrees, as the model turns a typed angle into radians, and its value of pi, each as a
// hexadecimal double. Builds of different platforms must print the same bytes: the test
// command compares the WebAssembly build's table with the Linux one.
#include <cstdio>

#include "module1.h"
#include "trigonometry.h"

int main() {
  std::printf("pi\t%a\n", shotcalc::Module1::PiValue());
  for (int tenths = 0; tenths <= 3600; ++tenths) {
    // The angle as a typed text becomes a single-precision Kakudo.
    const float degrees = static_cast<float>(tenths) / 10.0f;
    const double radians = (static_cast<double>(degrees) * shotcalc::Module1::PiValue()) / 180.0;
    std::printf("%d.%d\t%a\t%a\n", tenths / 10, tenths % 10, shotcalc::Sine(radians),
                shotcalc::Cosine(radians));
  }
  return 0;
}
