// The window's fonts: the proportional gothic at the sizes the layout gives.
#pragma once

#include <QFont>
#include <QStringList>

namespace shotcalc {

// The size of the window's default font, in points: the usual Japanese dialog size.
inline constexpr double kDefaultPoints = 9.0;

// The families asked for, in order: the window's own family by its Japanese and its Latin
// name, then the closest proportional gothic that Debian ships (fonts-ipafont-gothic).
QStringList WindowFontFamilies();

// The window's font at that size; points 0 gives the default size.
QFont WindowFont(double points, bool bold = false, bool italic = false);

}  // namespace shotcalc
