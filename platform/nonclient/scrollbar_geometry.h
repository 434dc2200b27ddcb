// Where the pieces of a vertical scroll bar lie for a given size and range, which piece a point
// is on, and how the thumb's place in the shaft and a position map onto each other.
#pragma once

#include "base/wingeometry.h"
#include "nonclient/scrollbar_range.h"

namespace platform {

enum class ScrollBarZone { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// All in the bar's own coordinates: its top-left corner is (0, 0).
class ScrollBarGeometry {
  public:
    ScrollBarGeometry(int width, int height, const ScrollRange& range);

    int width() const { return width_; }
    int height() const { return height_; }
    const ScrollRange& range() const { return range_; }

    // The arrow buttons are square; a bar too short for two of them halves its height.
    RECT upArrow() const { return {0, 0, width_, arrow_}; }
    RECT downArrow() const { return {0, height_ - arrow_, width_, height_}; }
    // Between the arrows.
    RECT shaft() const { return {0, arrow_, width_, height_ - arrow_}; }

    // Square too. None while there is nothing to scroll or no room for it.
    bool hasThumb() const;
    int thumbSize() const { return width_; }
    // The thumb covers the black lines that close the arrows towards the shaft, so its top runs
    // from one pixel above the shaft (at the minimum) to one pixel past it (at the maximum).
    int firstThumbTop() const { return arrow_ - 1; }
    int lastThumbTop() const;
    RECT thumbAt(int top) const { return {0, top, width_, top + thumbSize()}; }
    int thumbTopFor(int position) const;
    int thumbTop() const { return thumbTopFor(range_.position); }
    // The position a thumb at `top` stands for, rounded to the nearest; the two ends of the
    // thumb's travel give exactly the minimum and the maximum.
    int positionFor(int top) const;

    // With the thumb at `thumbTop` (a dragged thumb need not stand at the position).
    ScrollBarZone hit(POINT point, int thumbTop) const;
    ScrollBarZone hit(POINT point) const { return hit(point, thumbTop()); }
    // What a press on the zone covers: an arrow, the thumb, or the shaft between an arrow and
    // the thumb.
    RECT zoneRect(ScrollBarZone zone, int thumbTop) const;

  private:
    int travel() const { return lastThumbTop() - firstThumbTop(); }

    int width_;
    int height_;
    int arrow_;
    ScrollRange range_;
};

} // namespace platform
