// How many screen pixels, across and down, show one pixel of the layer. A HiDPI desktop asks for
// a whole factor (GDK_SCALE, the toolkits' own setting) and a user may ask for another
// (VANTREL_SCALE, which wins); the program may choose another while it runs. The layer's windows,
// positions and the screen keep the layer's pixels: only this backend multiplies and divides at
// the edge.
#pragma once

#include "backend/display_scale.h"

namespace platform::sdl {

// The factor the environment asks for: a whole number from 1 to kMaxScale, or 1 when neither
// variable holds one (unset, empty, fractional, too large, not a number).
int DesktopScale();

// The scale the environment asks for, lowered to fit a screen of that many screen pixels (one
// of no size, which SDL could not measure, is not held against it); a scale lowered is said on
// stderr.
int ScaleForScreen(int screenWidth, int screenHeight);

// A screen coordinate or size in the layer's pixels. Rounded down, negative ones too, so that
// the screen pixels of one layer pixel all map to it, also left of or above a window while the
// mouse is dragged out of it.
constexpr int ToLayer(int screen, int scale) {
    const int quotient = screen / scale;
    return quotient * scale > screen ? quotient - 1 : quotient;
}

} // namespace platform::sdl
