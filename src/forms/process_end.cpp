#include "process_end.h"

#include <cstdio>
#include <cstdlib>

namespace shotcalc {

void EndProcessNow() {
  // What was written to the standard streams so far still goes out; nothing else runs.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace shotcalc
