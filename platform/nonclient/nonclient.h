// Painting a window's non-client parts, which core keeps (core/window_parts.h), through a DC of
// the part's own.
#pragma once

#include "core/window_parts.h"

namespace platform {

// Paints the part at once into the window's pixels (shown with the next frame).
void RedrawPart(HWND hwnd, NonClientPart* part);
// The same, where the part's place in the window (its own coordinates) is known already.
void PaintPartAt(HWND hwnd, NonClientPart& part, const RECT& area);

} // namespace platform
