// Drawing a vertical scroll bar as Windows 3.1 has it: a black outline, square arrow buttons
// with a solid black triangle, a light grey shaft and a square thumb raised like a button.
#pragma once

#include "base/wintypes.h"
#include "nonclient/scrollbar_geometry.h"

#include <cstdint>

namespace platform {

// 0x00RRGGBB.
constexpr std::uint32_t kScrollOutline = 0x000000;
constexpr std::uint32_t kScrollHighlight = 0xFFFFFF;
constexpr std::uint32_t kScrollShadow = 0x808080;
constexpr std::uint32_t kScrollFace = 0xC0C0C0;
constexpr std::uint32_t kScrollShaft = 0xC0C0C0;
constexpr std::uint32_t kScrollShaftPressed = 0x808080;

struct ScrollBarLook {
    ScrollBarZone pressed = ScrollBarZone::None; // an arrow drawn sunken, or the shaft darkened
    int thumbTop = 0;
};

// The bar of `geometry`'s size with its top-left corner at `where` in the DC's logical
// coordinates, within the DC's clip.
void PaintScrollBar(HDC hdc, POINT where, const ScrollBarGeometry& geometry,
                    const ScrollBarLook& look);

} // namespace platform
