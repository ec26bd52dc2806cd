/*
 * Turns a constant table of colour roles into a QPalette. WindowPalette starts from a default
 * palette and overwrites each role in the table for all three colour groups, so a role left out of
 * the table keeps whatever the default palette gives it. It keeps no state, and every call builds
 * a new palette.
 */
#include "window_palette.h"

#include <array>

namespace shotcalc {

namespace {

// Both colours are 0xAARRGGBB, so the top byte is opacity and must be FF for a solid colour.
struct RoleColour {
  QPalette::ColorRole role;
  QRgb normal;    // active and inactive
  QRgb disabled;  // greyed
};

// The light palette of Qt's own Fusion style, which the window is laid out and tested in, with
// a darker grey for greyed text.
constexpr QRgb kGreyedText = 0xFF6D6D6D;
// Greyed Base equals Window, so a disabled entry field takes on the colour of the face around it.
constexpr std::array kColours = {
    RoleColour{QPalette::WindowText, 0xFF000000, kGreyedText},
    RoleColour{QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
    RoleColour{QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    RoleColour{QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
    RoleColour{QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
    RoleColour{QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
    RoleColour{QPalette::Text, 0xFF000000, kGreyedText},
    RoleColour{QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
    RoleColour{QPalette::ButtonText, 0xFF000000, kGreyedText},
    RoleColour{QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
    RoleColour{QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
    RoleColour{QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
    RoleColour{QPalette::Highlight, 0xFF308CC6, 0xFF919191},
    RoleColour{QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    RoleColour{QPalette::Link, 0xFF0000FF, 0xFF0000FF},
    RoleColour{QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
    RoleColour{QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
    RoleColour{QPalette::NoRole, 0xFF000000, 0xFF000000},
    RoleColour{QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
    RoleColour{QPalette::ToolTipText, 0xFF000000, 0xFF000000},
    RoleColour{QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

}  // namespace

QPalette WindowPalette() {
  QPalette palette;
  for (const RoleColour& c : kColours) {
    // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor drops; PlaceholderText,
    // 0x80000000, would otherwise turn solid black.
    const QColor normal = QColor::fromRgba(c.normal);
    palette.setColor(QPalette::Active, c.role, normal);
    // Same colour as Active, so the window looks no different when another one is activated.
    palette.setColor(QPalette::Inactive, c.role, normal);
    palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
  }
  return palette;
}

}  // namespace shotcalc
