/*
 * Converts dialog units to pixels from a font's average character width and height, rounding a
 * 64-bit product that int could overflow.
 */
#include "dialogs/dialog_units.h"

#include "gdi/uifont.h"

#include <cstdint>

namespace platform {

int MulDivRounded(int a, int b, int c) {
    if (c == 0)
        return 0;
    std::int64_t numerator = static_cast<std::int64_t>(a) * b;
    std::int64_t divisor = c;
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    // Half the divisor is added to the magnitude: 10 / 4 becomes 12 / 4 = 3, and -10 / 4 becomes
    // -3.
    const std::int64_t quotient =
        numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
    return static_cast<int>(quotient);
}

DialogUnits DialogUnits::of(const UiFont& font) {
    return {font.averageCharWidth(), font.charHeight()};
}

RECT DialogUnits::toPixels(int x, int y, int cx, int cy) const {
    const int left = toPixelsX(x);
    const int top = toPixelsY(y);
    return {left, top, left + toPixelsX(cx), top + toPixelsY(cy)};
}

} // namespace platform
