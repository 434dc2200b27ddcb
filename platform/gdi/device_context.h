// A device context: where drawing lands and what clips it. A window DC draws into an area of a
// window (its client area, or one non-client part) in its top-level window's pixels; a memory DC
// draws into the bitmap selected into it. Logical coordinates are pixels from the area's
// top-left corner (the default mapping).
#pragma once

#include "base/region.h"
#include "base/wintypes.h"

#include <cstdint>
#include <optional>

namespace platform {

struct WindowSurface;

// One DC resolved for drawing: the pixels it reaches and the clip in their coordinates.
struct DrawTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0; // the whole buffer; rows are `width` pixels apart
    POINT origin;              // where logical (0, 0) lies in the buffer
    Region clip;               // in the buffer, within its bounds
    WindowSurface* surface = nullptr;

    RECT toBuffer(const RECT& logical) const;
    // Records what was drawn so that it is shown with the next frame.
    void markDrawn(const RECT& bufferRect) const;
    void fill(const RECT& logical, std::uint32_t pixel) const;
    void invert(const RECT& logical, std::uint32_t mask) const;
    std::optional<std::uint32_t> pixelAt(POINT logical) const;
    bool setPixel(POINT logical, std::uint32_t pixel) const;
};

// DCs of the running layer. Nothing for a stale DC, or a window DC whose window is gone.
std::optional<DrawTarget> ResolveTarget(HDC hdc);
// A DC drawing into `area` of the window (its client area when none), clipped to it and to
// `limit` (logical coordinates); nothing while no layer runs.
HDC MakeWindowDC(HWND hwnd, std::optional<RECT> area, std::optional<Region> limit);
void FreeDC(HDC hdc);

} // namespace platform
