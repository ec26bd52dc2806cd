// The system's font configuration read ahead, on a thread of its own, while the toolkit
// connects to the display and loads its platform plugin.
#pragma once

#include <thread>

namespace shotcalc {

// Where fonts come from the system's font configuration (Linux and the other Unix desktops),
// reading it is most of the time the first font of the window takes; elsewhere this does
// nothing. The toolkit reads the same configuration, only later: what it finds is the same.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();  // starts reading
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  // Returns once the configuration is read; call it before the first font is used.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace shotcalc
