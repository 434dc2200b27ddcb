/*
 * Lays out a vertical scroll bar and converts between thumb tops and positions. An object is a
 * snapshot of one size and range, so a change in either needs a new one. Both conversions scale
 * over the same travel, the distance between the first and last thumb top. The examples here take
 * a bar 17 wide and 100 high with range 0 to 100.
 */
#include "nonclient/scrollbar_geometry.h"

#include "base/rect_math.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// a * b / c to the nearest whole number, for a, b >= 0 and c > 0; 64 bits hold the product of
// a span of 2^32 and any travel a window allows.
std::int64_t scaledRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
    return (a * b + c / 2) / c;
}

std::int64_t spanOf(const ScrollRange& range) {
    // Widened before subtracting, since the full int range spans 2^32 - 1.
    return static_cast<std::int64_t>(range.maximum) - range.minimum;
}

} // namespace

ScrollBarGeometry::ScrollBarGeometry(int width, int height, const ScrollRange& range)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      arrow_(std::min(width_, height_ / 2)), range_(range) {}

bool ScrollBarGeometry::hasThumb() const {
    return range_.scrolls() && thumbSize() > 0 && HeightOf(shaft()) >= thumbSize();
}

int ScrollBarGeometry::lastThumbTop() const {
    // Here 100 - 17 + 1 - 17 = 67, and the first top is 16, so the travel is 51. The maximum keeps
    // the travel from going negative in a short bar.
    return std::max(height_ - arrow_ + 1 - thumbSize(), firstThumbTop());
}

int ScrollBarGeometry::thumbTopFor(int position) const {
    if (!hasThumb() || travel() <= 0)
        return firstThumbTop();
    const std::int64_t offset =
        static_cast<std::int64_t>(range_.clamped(position)) - range_.minimum;
    // Position 50 gives (50 * 51 + 50) / 100 = 26, so the top is 42.
    return firstThumbTop() + static_cast<int>(scaledRounded(offset, travel(), spanOf(range_)));
}

int ScrollBarGeometry::positionFor(int top) const {
    if (!hasThumb() || travel() <= 0)
        return range_.minimum;
    const int offset = std::clamp(top, firstThumbTop(), lastThumbTop()) - firstThumbTop();
    // Top 42 gives (26 * 100 + 25) / 51 = 51, not 50: with fewer pixels than positions, a round
    // trip can shift the value.
    return static_cast<int>(range_.minimum + scaledRounded(offset, spanOf(range_), travel()));
}

ScrollBarZone ScrollBarGeometry::hit(POINT point, int thumbTop) const {
    if (!Contains(RECT{0, 0, width_, height_}, point))
        return ScrollBarZone::None;
    // The arrows are tested before the thumb, so the pixel row where thumb and arrow overlap
    // counts as the arrow.
    if (Contains(upArrow(), point))
        return ScrollBarZone::LineUp;
    if (Contains(downArrow(), point))
        return ScrollBarZone::LineDown;
    if (!hasThumb())
        return ScrollBarZone::None; // nothing to page against
    if (point.y < thumbTop)
        return ScrollBarZone::PageUp;
    if (point.y >= thumbTop + thumbSize())
        return ScrollBarZone::PageDown;
    return ScrollBarZone::Thumb;
}

RECT ScrollBarGeometry::zoneRect(ScrollBarZone zone, int thumbTop) const {
    switch (zone) {
    case ScrollBarZone::LineUp:
        return upArrow();
    case ScrollBarZone::LineDown:
        return downArrow();
    case ScrollBarZone::PageUp:
        return Intersection(shaft(), RECT{0, arrow_, width_, thumbTop});
    case ScrollBarZone::PageDown:
        return Intersection(shaft(), RECT{0, thumbTop + thumbSize(), width_, height_ - arrow_});
    case ScrollBarZone::Thumb:
        return thumbAt(thumbTop);
    default:
        return RECT{};
    }
}

} // namespace platform
