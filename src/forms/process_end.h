// Ending the process on the spot. The one platform-specific call of the window code.
#pragma once

namespace shotcalc {

// Ends the process with exit code 0 at once: no window is asked to close, no event loop
// unwinds, nothing is written anywhere.
[[noreturn]] void EndProcessNow();

}  // namespace shotcalc
