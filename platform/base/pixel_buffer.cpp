#include "base/pixel_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr int kFilledOneByOne = 16;

// Negative sides count as 0, as they do in width_ and height_; the product is taken in size_t,
// beyond int's range.
std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(std::max(width, 0)) *
           static_cast<std::size_t>(std::max(height, 0));
}

} // namespace

void FillPixels(std::uint32_t* row, int count, std::uint32_t pixel) {
    const int first = std::min(count, kFilledOneByOne);
    std::fill_n(row, first, pixel);
    for (int done = first; done < count;) {
        // The block never exceeds what is already filled, so source and target cannot overlap: for
        // count 100 the copies are 16, 32 and 36.
        const int block = std::min(done, count - done);
        std::memcpy(row + done, row, static_cast<std::size_t>(block) * sizeof(std::uint32_t));
        done += block;
    }
}

// A large zeroed block comes from the system as pages it has not yet given, which cost nothing
// until they are written: a window's pixels that only a present will ever set (a backend's copy)
// are never touched before it.
PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const std::size_t count = pixelCount(width, height);
    if (count == 0)
        return;
    if (fill == 0) {
        pixels_.reset(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t))));
        if (!pixels_)
            throw std::bad_alloc();
        return;
    }
    *this = PixelBuffer(width, height, Uninitialised::Tag);
    // One row is filled, the others copied from it.
    FillPixels(row(0), width_, fill);
    for (int y = 1; y < height_; ++y)
        std::memcpy(row(y), row(0), static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
}

PixelBuffer::PixelBuffer(int width, int height, Uninitialised)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const std::size_t count = pixelCount(width, height);
    if (count == 0)
        return;
    pixels_.reset(static_cast<std::uint32_t*>(std::malloc(count * sizeof(std::uint32_t))));
    if (!pixels_)
        throw std::bad_alloc();
}

void PixelBuffer::resize(int width, int height, std::uint32_t fill) {
    // An unchanged size keeps the block and the pointers into it; otherwise pointers from data()
    // or row() dangle after the move.
    if (width == width_ && height == height_)
        return;
    PixelBuffer resized(width, height, fill);
    const int keptWidth = std::min(resized.width_, width_);
    const int keptHeight = std::min(resized.height_, height_);
    for (int y = 0; y < keptHeight; ++y)
        std::memcpy(resized.row(y), row(y), static_cast<std::size_t>(keptWidth) * 4);
    *this = std::move(resized);
}

} // namespace platform
