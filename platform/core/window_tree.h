// Questions about where a window stands among the others: its top-level window, whether it is
// shown and takes input, where its pixels lie in its top-level window's surface.
#pragma once

#include "core/window.h"

#include <vector>

namespace platform {

class Layer;

Window* ParentOf(const Window& window);
Window& TopLevelOf(Window& window);
// `window` is `outer` or lies inside it.
bool IsWithin(const Window& window, HWND outer);

// Visible itself and all its parents, and its top-level window not minimised.
bool IsShown(const Window& window);
// Enabled itself and all its parents: a disabled window gets no mouse or keyboard input.
bool TakesInput(const Window& window);

// The window's top-left corner in its top-level window's surface.
POINT OriginInSurface(const Window& window);
RECT ClientInSurface(const Window& window);
// The part of `area` (in the window's own coordinates) that the window and its parents let
// show, in surface coordinates.
RECT VisibleInSurface(const Window& window, const RECT& area);
// The window's top-left corner on the screen.
POINT ScreenOrigin(const Window& window);

// The deepest shown window under `point` (in `top`'s coordinates): `top` itself when no child
// is there. Points in a window's non-client parts belong to that window.
Window& WindowAt(Window& top, POINT point);

// Every window, each before its children, top-level windows in the order they were made.
std::vector<HWND> WindowsInPaintOrder(const Layer& layer);
// The running layer's top-level windows in the order they were made; none while no layer runs.
std::vector<HWND> TopLevelWindows();

} // namespace platform
