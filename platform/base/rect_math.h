// Rectangle arithmetic for the layer's own code, on values rather than pointers.
#pragma once

#include "base/metrics.h"
#include "base/wingeometry.h"

#include <algorithm>

namespace platform {

constexpr bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
constexpr int WidthOf(const RECT& r) {
    return r.right - r.left;
}
constexpr int HeightOf(const RECT& r) {
    return r.bottom - r.top;
}

constexpr RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr RECT Bounds(const RECT& a, const RECT& b) {
    if (IsEmpty(a))
        return IsEmpty(b) ? RECT{} : b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

constexpr RECT Offset(const RECT& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

constexpr bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

constexpr bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

constexpr RECT SizedRect(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// A window's width or height as the layer allows it.
constexpr int LimitedSide(int side) {
    return std::clamp(side, 0, kLargestWindowSide);
}

} // namespace platform
