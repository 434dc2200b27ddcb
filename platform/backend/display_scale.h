// How many screen pixels, across and down, show one pixel of the layer, and how large a scale a
// screen allows. A backend that shows the layer's windows at a scale divides the screen by it:
// the layer's windows, positions and screen keep the layer's pixels.
#pragma once

namespace platform {

// No desktop scales by more; a larger number is taken for a mistake.
constexpr int kMaxScale = 8;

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

} // namespace platform
