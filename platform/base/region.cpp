/*
 * Keeps an area as separate rectangles by cutting one rectangle with another. Adding cuts the
 * newcomer by those already held and stores what is left; subtracting cuts the held ones by the
 * rectangle removed; intersecting keeps the overlaps. Cutting can multiply the fragments, and only
 * add merges them.
 */
#include "base/region.h"

#include "base/rect_math.h"

namespace platform {

namespace {

// The parts of `from` outside `hole`: up to four rectangles, a band above, a band below and the
// two sides between them.
void appendOutside(const RECT& from, const RECT& hole, std::vector<RECT>& out) {
    const RECT overlap = Intersection(from, hole);
    if (IsEmpty(overlap)) {
        // An empty `from` would be passed on too, so callers hand in only non-empty ones.
        out.push_back(from);
        return;
    }
    // The bands take the full width and the sides only the overlap's height, so no corner is
    // counted twice. A 10 x 10 square with a hole from (3,3) to (6,6) leaves 30 + 40 + 9 + 12 = 91
    // pixels.
    if (from.top < overlap.top)
        out.push_back({from.left, from.top, from.right, overlap.top});
    if (overlap.bottom < from.bottom)
        out.push_back({from.left, overlap.bottom, from.right, from.bottom});
    if (from.left < overlap.left)
        out.push_back({from.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < from.right)
        out.push_back({overlap.right, overlap.top, from.right, overlap.bottom});
}

} // namespace

Region::Region(const RECT& rect) {
    if (!IsEmpty(rect))
        rects_.push_back(rect);
}

RECT Region::bounds() const {
    RECT all{};
    for (const auto& rect : rects_)
        all = Bounds(all, rect);
    return all;
}

long long Region::area() const {
    long long total = 0;
    // Widened before multiplying, since one large rectangle's area can exceed int.
    for (const auto& rect : rects_)
        total += static_cast<long long>(WidthOf(rect)) * HeightOf(rect);
    return total;
}

bool Region::contains(POINT point) const {
    for (const auto& rect : rects_)
        if (Contains(rect, point))
            return true;
    return false;
}

void Region::add(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    // Keep what is there and add only the pieces of the new rectangle not yet covered.
    std::vector<RECT> pieces{rect};
    // Each held rectangle cuts what the earlier ones left, so the surviving pieces overlap none of
    // them; with no piece left, the region already covers `rect`.
    for (const auto& existing : rects_) {
        std::vector<RECT> remaining;
        for (const auto& piece : pieces)
            appendOutside(piece, existing, remaining);
        pieces = std::move(remaining);
        if (pieces.empty())
            return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
    // The bounds take in the gaps as well, so area() and contains() may then count pixels that
    // were never added.
    if (rects_.size() > kMostRects)
        rects_ = {bounds()};
}

void Region::add(const Region& other) {
    for (const auto& rect : other.rects_)
        add(rect);
}

void Region::subtract(const RECT& rect) {
    if (IsEmpty(rect))
        return;
    std::vector<RECT> remaining;
    for (const auto& existing : rects_)
        appendOutside(existing, rect, remaining);
    rects_ = std::move(remaining);
}

void Region::subtract(const Region& other) {
    for (const auto& rect : other.rects_)
        subtract(rect);
}

// An empty `rect` clears the region, whereas add and subtract ignore one.
void Region::intersect(const RECT& rect) {
    std::vector<RECT> inside;
    for (const auto& existing : rects_) {
        const RECT overlap = Intersection(existing, rect);
        if (!IsEmpty(overlap))
            inside.push_back(overlap);
    }
    rects_ = std::move(inside);
}

void Region::offset(int dx, int dy) {
    for (auto& rect : rects_)
        rect = Offset(rect, dx, dy);
}

Region Region::intersection(const RECT& rect) const {
    Region result = *this;
    result.intersect(rect);
    return result;
}

Region Region::intersection(const Region& other) const {
    // Pieces of non-overlapping rectangles cut by non-overlapping rectangles do not overlap.
    Region result;
    // No merging happens here, so the result stays exact but may hold more than kMostRects
    // rectangles.
    for (const auto& mine : rects_)
        for (const auto& theirs : other.rects_) {
            const RECT overlap = Intersection(mine, theirs);
            if (!IsEmpty(overlap))
                result.rects_.push_back(overlap);
        }
    return result;
}

} // namespace platform
