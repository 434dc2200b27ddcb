// How a label of a control shows: its text with the mnemonic mark taken out and the marked
// character underlined, shortened from the left behind an ellipsis when it is too wide, so that
// the end of a long path stays in sight.
#pragma once

#include "controls/edit_canvas.h"
#include "gdi/uifont.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct FittedLabel {
    std::string text;   // what is drawn after the ellipsis, if any
    int underline = -1; // byte index into text of the marked character, or -1
    bool ellipsis = false;
};

// The ellipsis is a glyph of our own, since the UI font has no "…": three dots like the font's
// full stop, then a blank column.
int EllipsisWidth();

// The width the text's ink takes: all its characters but the blank columns at the right of the
// last one, so that a label whose last character just fits is not shortened.
int InkWidth(std::string_view text, const UiFont& font = UiFont::fromResources());
int InkWidth(const FittedLabel& label, const UiFont& font = UiFont::fromResources());

// The label as it fits into `width` pixels: whole, or as many whole characters from its end as
// fit behind the ellipsis. The underline goes with its character, or goes when that is cut off.
FittedLabel FitLabel(const MnemonicLabel& label, int width,
                     const UiFont& font = UiFont::fromResources());

// Draws the label with its line's top-left corner at (x, y), touching nothing outside `clip`.
void DrawLabel(const ControlCanvas& canvas, int x, int y, const FittedLabel& label,
               std::uint32_t colour, const RECT& clip,
               const UiFont& font = UiFont::fromResources());

} // namespace platform
