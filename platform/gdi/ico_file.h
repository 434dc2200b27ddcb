// Windows ICO files, as the program's icon resources are stored: an ICONDIR listing one or
// more images, each a device-independent bitmap whose height counts its colour rows and its
// AND mask rows together, followed by the mask (1 bit a pixel, a set bit lets the background
// show through).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct IcoImage {
    static constexpr int kSize = 32;
    // 0xAARRGGBB, rows top-down: alpha 0xFF where the icon is drawn, and the whole pixel 0 where
    // the background shows through.
    std::array<std::uint32_t, kSize * kSize> pixels{};

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)];
    }
};

// The file's 32 x 32 image (the one with the most colours, if it has several), or else its
// first image scaled to 32 x 32 by dropping or repeating pixels. A 32-bit image with an alpha
// channel uses that; every other image uses its mask. Nothing for bytes that are not such a
// file (a PNG-compressed image included), or that end before the chosen image does; never a
// read outside `bytes`.
std::optional<IcoImage> ParseIcoFile(std::span<const std::uint8_t> bytes);

} // namespace platform
