// Windows: screen readers reach the windows through UI Automation, in calls of their own that
// ask for one piece at a time; there is no bus to guard.
#include "accessibility_bus.h"

namespace shotcalc {

void GuardScreenReaderBus() {}

}  // namespace shotcalc
