/*
 * Computes the layer's two built-in icons pixel by pixel, and looks up the image behind an icon
 * handle in the running layer.
 */
#include "gdi/icon_image.h"

#include "gdi/own/gdi_state.h"

namespace platform {

IconImage ApplicationIcon() {
    // A white window with a black frame and a navy caption, on nothing.
    constexpr std::uint32_t kOpaque = 0xFF000000;
    // Pixels start as 0, so whatever the loops leave unwritten has alpha 0 and stays transparent.
    IconImage icon;
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            const bool frame = x == 2 || x == 29 || y == 3 || y == 28;
            const bool caption = y >= 4 && y < 9;
            const std::uint32_t colour = frame ? 0x000000 : caption ? 0x000080 : 0xFFFFFF;
            icon.pixels[y * kIconSize + x] = kOpaque | colour;
        }
    return icon;
}

IconImage ExclamationIcon() {
    constexpr std::uint32_t kOpaque = 0xFF000000;
    constexpr std::uint32_t kDisc = 0xFFFF00, kInk = 0x000000;
    IconImage icon;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // Distances from the middle, doubled so that the middle falls between pixels.
            const int dx = 2 * x + 1 - kIconSize, dy = 2 * y + 1 - kIconSize;
            // Squared distance in doubled units, which avoids a square root. In row 16, x = 29
            // gives 27² + 1 = 730, inside the disc; x = 30 gives 842, on the rim; x = 31 gives
            // 962, outside.
            const int distance = dx * dx + dy * dy;
            if (distance > 30 * 30)
                continue;
            const bool rim = distance > 28 * 28;
            const bool bar = x >= 14 && x < 18 && y >= 6 && y < 19;
            const bool dot = x >= 14 && x < 18 && y >= 22 && y < 26;
            icon.pixels[y * kIconSize + x] = kOpaque | (rim || bar || dot ? kInk : kDisc);
        }
    return icon;
}

// Also null when no layer is running.
const IconImage* IconOf(HICON icon) {
    const Layer* layer = CurrentLayer();
    return layer ? GdiOf(*layer).icons.find(icon.value) : nullptr;
}

} // namespace platform
