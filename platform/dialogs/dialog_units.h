// Dialog templates measure in dialog units, so that a dialog keeps its proportions with any
// system font: a horizontal unit is a quarter of the font's average character width, a vertical
// one an eighth of its character height.
#pragma once

#include "base/wingeometry.h"

namespace platform {

class UiFont;

// a * b / c rounded to the nearest integer, halves away from zero, as Windows' MulDiv has it;
// 0 for c = 0.
int MulDivRounded(int a, int b, int c);

struct DialogUnits {
    int baseX = 0; // the average character width, in pixels
    int baseY = 0; // the character height, in pixels

    static DialogUnits of(const UiFont& font);

    int toPixelsX(int units) const { return MulDivRounded(units, baseX, 4); }
    int toPixelsY(int units) const { return MulDivRounded(units, baseY, 8); }
    // The corner and the size are converted each on its own, as the dialog manager places
    // controls: a control's width does not depend on where it stands.
    RECT toPixels(int x, int y, int cx, int cy) const;
};

} // namespace platform
