// Laying a window out: its non-client parts along their edges, the client area in what is left.
#pragma once

#include "core/window.h"

#include <vector>

namespace platform {

struct PartPlacement {
    NonClientPart* part = nullptr;
    RECT rect{}; // in the window's own coordinates; empty while the part takes no room
};

// The client area the parts leave, and where each part goes.
RECT LayOutParts(const Window& window, std::vector<PartPlacement>* placements = nullptr);

// Paints every part that takes room into the window's pixels.
void PaintParts(Window& window);

// Call after the window's size or its parts changed: lays it out, paints the parts, invalidates
// what the class styles ask (all of the client area with CS_HREDRAW or CS_VREDRAW, otherwise
// what was not client area before) and sends WM_SIZE when the client size changed and the
// window is not minimised.
void RelayOut(HWND hwnd);

} // namespace platform
