// A picture of 32-bit pixels handed out by value: what the layer drew into a window, or the
// headless backend's screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The pixels of a picture held elsewhere, a window's or an Image's, rows `stride` pixels apart:
// read while what holds them stands, so that a picture written out need not be copied first.
struct ImageView {
    int width = 0, height = 0;
    const std::uint32_t* pixels = nullptr;
    std::size_t stride = 0;

    const std::uint32_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }
};

inline ImageView ViewOf(const Image& image) {
    return {image.width, image.height, image.pixels.data(), static_cast<std::size_t>(image.width)};
}

} // namespace platform
