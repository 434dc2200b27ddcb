// The layer's side of update regions.
#pragma once

#include "core/window.h"

namespace platform {

// Adds `area` (client coordinates, clipped to the client area) to the window's update region,
// and to what is to be erased when `erase`; the children under it are invalidated with it.
void InvalidateArea(Window& window, const Region& area, bool erase);
void ValidateArea(Window& window, const Region& area);
// Sends WM_PAINT to the window when it is shown and its update region is not empty, and then
// does the same for its children.
void PaintNow(HWND hwnd);

} // namespace platform
