// The screen reader's bus, where the platform has one (AT-SPI on Linux desktops): a guard in
// front of Qt's bridge for the calls it would answer only after minutes or gigabytes.
#pragma once

namespace shotcalc {

// Puts the guard in place as soon as the bridge is on the bus, and again whenever it comes back.
// Once, at start; calling it again changes nothing. Where no bridge is, it does nothing.
void GuardScreenReaderBus();

}  // namespace shotcalc
