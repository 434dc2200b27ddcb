// The sizes of the parts of a window that the layer draws itself, as Windows 3.1 has them with
// the system font.
#pragma once

namespace platform {

constexpr int kMenuBarHeight = 20;
constexpr int kScrollBarWidth = 17;
constexpr int kScrollArrowHeight = 17; // the arrow buttons are square

// No window grows beyond this either way, so that a wild size cannot ask for gigabytes of
// pixels.
constexpr int kLargestWindowSide = 8192;

// Where CW_USEDEFAULT puts a top-level window: inset from the screen's corner by this fraction
// of the screen, and three quarters of it in size.
constexpr int kDefaultInsetDivisor = 8;
constexpr int kDefaultSizeNumerator = 3;
constexpr int kDefaultSizeDenominator = 4;

} // namespace platform
