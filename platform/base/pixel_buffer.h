// A block of 32-bit pixels, 0x00RRGGBB, rows top-down and back to back: the pixels of a device
// bitmap and of a top-level window alike.
#pragma once

#include "base/wincolours.h"
#include "base/wingeometry.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

constexpr std::uint32_t PixelOf(COLORREF colour) {
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

constexpr COLORREF ColourOf(std::uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
               static_cast<BYTE>(pixel));
}

// Sets `count` pixels from `row` on: a few one by one, the rest copied from those in ever
// larger blocks, which is several times faster than a loop over the pixels.
void FillPixels(std::uint32_t* row, int count, std::uint32_t pixel);

class PixelBuffer {
  public:
    // Pixels to be overwritten at once (a bitmap converted from its bits) are not set first.
    enum class Uninitialised { Tag };

    PixelBuffer() = default;
    PixelBuffer(int width, int height, std::uint32_t fill = 0);
    PixelBuffer(int width, int height, Uninitialised);

    int width() const { return width_; }
    int height() const { return height_; }
    RECT bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* data() { return pixels_.get(); }
    const std::uint32_t* data() const { return pixels_.get(); }
    std::uint32_t* row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }

    // The new size keeps the pixels the old and new sizes share; the rest is `fill`.
    void resize(int width, int height, std::uint32_t fill);

  private:
    struct FreePixels {
        void operator()(std::uint32_t* pixels) const { std::free(pixels); }
    };
    int width_ = 0, height_ = 0;
    std::unique_ptr<std::uint32_t[], FreePixels> pixels_;
};

} // namespace platform
