// The main window's scroll bar on the headless backend, where the tests that work it with the
// mouse find it: in the main window's native content, beside the client.
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/nonclient/scrollbar_geometry.h"

#include <optional>

namespace testing_support {

struct MainBar {
    int left, top; // in the main window's native content
    platform::ScrollBarGeometry shape;

    // The middle of a part of the bar, in the native content.
    POINT middleOf(const RECT& part) const {
        return {left + (part.left + part.right) / 2, top + (part.top + part.bottom) / 2};
    }
    // The middle of a zone as the bar stands now; nothing when the zone has no room.
    std::optional<POINT> middleOf(platform::ScrollBarZone zone) const {
        const RECT part = shape.zoneRect(zone, shape.thumbTop());
        if (part.right <= part.left || part.bottom <= part.top)
            return std::nullopt;
        return middleOf(part);
    }
};

// The bar as it stands, while it is shown.
std::optional<MainBar> MainBarShown(const platform::HeadlessBackend& backend);

} // namespace testing_support
