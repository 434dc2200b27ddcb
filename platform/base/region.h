// An area of pixels held as a list of rectangles that never overlap, so that the area of the
// region is the sum of their areas and a pixel lies in at most one of them.
#pragma once

#include "base/wingeometry.h"

#include <vector>

namespace platform {

class Region {
  public:
    Region() = default;
    explicit Region(const RECT& rect);

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    RECT bounds() const;
    long long area() const;
    bool contains(POINT point) const;

    void clear() { rects_.clear(); }
    void add(const RECT& rect);
    void add(const Region& other);
    void subtract(const RECT& rect);
    void subtract(const Region& other);
    void intersect(const RECT& rect);
    void offset(int dx, int dy);

    Region intersection(const RECT& rect) const;
    Region intersection(const Region& other) const;

  private:
    // A region of many fragments costs more to clip against than it saves; past this count the
    // fragments are merged into their bounds.
    static constexpr std::size_t kMostRects = 128;

    std::vector<RECT> rects_;
};

} // namespace platform
