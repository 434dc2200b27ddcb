// Windows BMP files, as the program's bitmap resources are stored: a BITMAPFILEHEADER, then a
// device-independent bitmap of 1, 4 or 8 bits a pixel through its colour table, or of 24 or 32
// bits a pixel, uncompressed, its rows bottom-up or top-down.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down and back to back

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Nothing for bytes that are not such a file, or that end before its pixels do; never a read
// outside `bytes`. A pixel whose index lies past a short colour table is black.
std::optional<BmpImage> ParseBmpFile(std::span<const std::uint8_t> bytes);

} // namespace platform
