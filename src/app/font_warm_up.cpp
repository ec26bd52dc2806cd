#include "font_warm_up.h"

#include <QtGlobal>
#include <system_error>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#define SHOTCALC_FONTCONFIG 1
#endif

namespace shotcalc {

#ifdef SHOTCALC_FONTCONFIG

namespace {

// fontconfig is already in the process (Qt's GUI library links it): its FcInit reads the
// configuration and the font caches once, and every later caller gets what it read.
void ReadFontConfig() {
  using Init = int (*)();
  if (auto* init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp() {
  try {
    thread_ = std::thread(ReadFontConfig);
  } catch (const std::system_error&) {
    // No thread to spare: the toolkit reads it itself when it needs it.
  }
}

#else

FontConfigWarmUp::FontConfigWarmUp() = default;

#endif

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace shotcalc
