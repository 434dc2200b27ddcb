// How many screen pixels, across and down, show one pixel of the layer. A HiDPI desktop asks for
// a whole factor (GDK_SCALE, the toolkits' own setting) and a user may ask for another
// (VANTREL_SCALE, which wins). The layer never hears of it: its windows, positions and the
// screen keep the layer's pixels, and only this backend multiplies and divides at the edge.
#pragma once

namespace platform::sdl {

// No desktop scales by more; a larger number is taken for a mistake.
constexpr int kMaxScale = 8;

// The factor the environment asks for: a whole number from 1 to kMaxScale, or 1 when neither
// variable holds one (unset, empty, fractional, too large, not a number).
int DesktopScale();

// The least screen, in the layer's pixels, that a scale must leave (QVGA): every dialog of
// the templates among the resources fits on it whole, its buttons with it (with their frames the
// widest is 262 pixels across, the tallest 234 down; a test holds each to it). The main window
// needs no more: by default it takes three quarters of whatever screen there is.
constexpr int kLeastScreenWidth = 320;
constexpr int kLeastScreenHeight = 240;

// The largest scale up to `asked` at which a screen of that many screen pixels holds the least
// screen; 1 when none does.
constexpr int FittingScale(int asked, int screenWidth, int screenHeight) {
    int scale = asked;
    while (scale > 1 &&
           (screenWidth / scale < kLeastScreenWidth || screenHeight / scale < kLeastScreenHeight))
        --scale;
    return scale;
}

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
