// The main window's scroll bar as a real screen shows it, for tests that work it from outside:
// where its parts lie and whether the thumb is drawn at a place.
#pragma once

#include "platform/base/metrics.h"
#include "platform/nonclient/scrollbar_geometry.h"
#include "platform/nonclient/scrollbar_paint.h"
#include "tests/support/x11/real_viewer.h"

namespace testing_support {

// The main window's scroll bar beside the client of `layout`, the thumb at `position`.
struct BarOnScreen {
    int left, top;
    platform::ScrollBarGeometry shape;

    BarOnScreen(const ClientLayout& layout, int position)
        : left(layout.left + layout.width), top(layout.top),
          shape(platform::kScrollBarWidth, layout.height,
                platform::ScrollRange{0, layout.lastTop(), position}) {}

    ScreenPoint middleOf(const RECT& part) const {
        return {left + (part.left + part.right) / 2, top + (part.top + part.bottom) / 2};
    }
    ScreenPoint middleOf(platform::ScrollBarZone zone) const {
        return middleOf(shape.zoneRect(zone, shape.thumbTop()));
    }
    // A raised box has a white line along the top of its face, under its black outline; pushed
    // in, that line is in shadow.
    bool raisedAt(const x_display::Screenshot& shot, int boxTop) const {
        for (int x = left + 1; x < left + shape.width() - 3; ++x)
            if (shot.at(x, top + boxTop) != platform::kScrollOutline ||
                shot.at(x, top + boxTop + 1) != platform::kScrollHighlight)
                return false;
        return true;
    }
    bool thumbShown(const x_display::Screenshot& shot) const {
        return raisedAt(shot, shape.thumbTop());
    }
};

} // namespace testing_support
