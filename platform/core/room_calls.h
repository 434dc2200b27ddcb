// What core asks of the rooms above it, which it cannot call itself: each room fills in its
// entries when the layer starts. An empty entry does nothing.
#pragma once

#include "base/wingeometry.h"
#include "base/wintypes.h"

#include <cstdint>

namespace platform {

class NonClientPart;

struct RoomCalls {
    // Gives a new window, before WM_CREATE, the non-client parts every window of its kind gets.
    void (*attachParts)(HWND hwnd) = nullptr;
    // Paints one part into the window's pixels; `area` is the part's, in the window's own
    // coordinates.
    void (*paintPart)(HWND hwnd, NonClientPart& part, const RECT& area) = nullptr;
    // The 32 x 32 pixels (0xAARRGGBB) of an icon, for a native window's icon; nullptr for a
    // stale handle.
    const std::uint32_t* (*iconPixels)(HICON icon) = nullptr;
};

} // namespace platform
