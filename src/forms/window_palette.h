// The colours the windows are drawn in, whatever the desktop's palette.
#pragma once

#include <QPalette>

namespace shotcalc {

// A light face with black text and white entry fields. The window's fixed text, face and box
// colours (blue and red captions, pale button faces, the grey closed angle box) were chosen
// for such a face; on a dark desktop palette they would stand beside white text on dark
// faces and some would become unreadable. Greyed text keeps a contrast of at least 3:1 to the
// face and to the closed angle box, so a disabled label and a closed box's angle stay legible.
QPalette WindowPalette();

}  // namespace shotcalc
