/*
 * Shrinks an image by averaging areas in whole numbers. FitInSquare settles the thumbnail's size,
 * then for each of its pixels walks the page pixels it touches, weighing each by the product of
 * its overlap across and down. A page that already fits is copied instead.
 */
#include "tools/page_thumbnail.h"

#include <algorithm>
#include <cstdint>

namespace render {

namespace {

// The share, in 1/scale of a page pixel, of page pixel `i` inside thumbnail pixel `t`, where
// thumbnail pixel t spans page pixels t * page / thumb to (t + 1) * page / thumb: exact integer
// weights, so that a page of one colour gives a thumbnail of that colour.
std::int64_t overlap(std::int64_t i, std::int64_t t, std::int64_t page, std::int64_t thumb) {
    // Both spans are scaled by `thumb` to stay whole. With page 5 and thumb 2, page pixel 2 spans
    // 4 to 6 and thumbnail pixel 0 spans 0 to 5, so the share is 1 of 2; thumbnail pixel 1 gets
    // the other 1.
    const std::int64_t from = std::max(i * thumb, t * page);
    const std::int64_t to = std::min((i + 1) * thumb, (t + 1) * page);
    return std::max<std::int64_t>(to - from, 0);
}

} // namespace

platform::Image FitInSquare(const platform::ImageView& page, int side) {
    const int longer = std::max(page.width, page.height);
    platform::Image thumb;
    // Past this return `longer` exceeds a positive `side`, so the divisions by it below are never
    // by zero.
    if (longer <= side || side <= 0) {
        thumb.width = page.width;
        thumb.height = page.height;
        for (int y = 0; y < page.height; ++y)
            thumb.pixels.insert(thumb.pixels.end(), page.row(y), page.row(y) + page.width);
        return thumb;
    }
    // A very thin page keeps one pixel: 8192 x 10 fitted in 100 gives 10 * 100 / 8192 = 0, raised
    // to 1.
    thumb.width = std::max(1, static_cast<int>(std::int64_t{page.width} * side / longer));
    thumb.height = std::max(1, static_cast<int>(std::int64_t{page.height} * side / longer));
    thumb.pixels.resize(static_cast<std::size_t>(thumb.width) * thumb.height);
    for (int ty = 0; ty < thumb.height; ++ty)
        for (int tx = 0; tx < thumb.width; ++tx) {
            const int x0 = static_cast<int>(std::int64_t{tx} * page.width / thumb.width);
            // Rounded up to take in the page pixel the right edge cuts: 5 wide shrunk to 2 gives 0
            // to 3 and 2 to 5, sharing pixel 2.
            const int x1 = static_cast<int>((std::int64_t{tx + 1} * page.width + thumb.width - 1) /
                                            thumb.width);
            const int y0 = static_cast<int>(std::int64_t{ty} * page.height / thumb.height);
            const int y1 = static_cast<int>(
                (std::int64_t{ty + 1} * page.height + thumb.height - 1) / thumb.height);
            std::int64_t sum[3] = {}, weights = 0;
            for (int y = y0; y < y1; ++y) {
                const std::int64_t wy = overlap(y, ty, page.height, thumb.height);
                for (int x = x0; x < x1; ++x) {
                    const std::int64_t w = wy * overlap(x, tx, page.width, thumb.width);
                    const std::uint32_t pixel = page.row(y)[x];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += w * ((pixel >> (16 - 8 * c)) & 0xFF);
                    weights += w;
                }
            }
            std::uint32_t mean = 0;
            // Half the weights added rounds to the nearest: a sum of 3 over weights of 5 gives 1,
            // not 0. The top byte stays zero.
            for (int c = 0; c < 3; ++c)
                mean |= static_cast<std::uint32_t>((sum[c] + weights / 2) / weights)
                        << (16 - 8 * c);
            thumb.pixels[static_cast<std::size_t>(ty) * thumb.width + tx] = mean;
        }
    return thumb;
}

} // namespace render
