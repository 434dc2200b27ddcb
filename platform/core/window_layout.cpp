/*
 * Divides a window's rectangle between its non-client parts and its client area, and acts when
 * that division changes. LayOutParts only computes: each part takes a strip off a shrinking
 * rectangle, and the rest is the client area. PaintParts repeats that computation to learn where
 * the parts lie. RelayOut joins the two: it stores the new client area, paints the parts,
 * invalidates client content and sends WM_SIZE last, when the window's state is already up to
 * date.
 */
#include "core/window_layout.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/update_regions.h"
#include "core/winmessages.h"

#include <algorithm>

namespace platform {

namespace {

bool acrossWidth(PartEdge edge) {
    return edge == PartEdge::Top || edge == PartEdge::Bottom;
}

// Takes a strip off `remaining` for one part.
RECT takeStrip(RECT& remaining, const NonClientPart& part) {
    const PartEdge edge = part.edge();
    const int length = acrossWidth(edge) ? WidthOf(remaining) : HeightOf(remaining);
    const int room = acrossWidth(edge) ? HeightOf(remaining) : WidthOf(remaining);
    // Limited to the room left, so strips cannot overlap: with 30 pixels left, a part that wants
    // 40 gets 30 and the next one nothing.
    const int thickness = std::clamp(part.thickness(std::max(length, 0)), 0, std::max(room, 0));
    if (thickness == 0)
        return RECT{};
    RECT strip = remaining;
    switch (edge) {
    case PartEdge::Top:
        // One assignment moves the edge of what remains and ends the strip there: from top 0 with
        // thickness 20, both become 20.
        strip.bottom = remaining.top += thickness;
        break;
    case PartEdge::Bottom:
        strip.top = remaining.bottom -= thickness;
        break;
    case PartEdge::Left:
        strip.right = remaining.left += thickness;
        break;
    case PartEdge::Right:
        strip.left = remaining.right -= thickness;
        break;
    }
    return strip;
}

// What the client area gained: all of it when its origin moved, else what lies outside the
// old client area.
Region uncovered(const RECT& before, const RECT& after) {
    // Growing from 100 x 50 to 120 x 50 gives only the strip from x 100 to 120; shrinking gives
    // nothing.
    Region gained(RECT{0, 0, WidthOf(after), HeightOf(after)});
    if (before.left == after.left && before.top == after.top)
        gained.subtract(RECT{0, 0, WidthOf(before), HeightOf(before)});
    return gained;
}

} // namespace

RECT LayOutParts(const Window& window, std::vector<PartPlacement>* placements) {
    RECT remaining{0, 0, std::max(window.width(), 0), std::max(window.height(), 0)};
    // Top and bottom parts go first and span the full width; left and right parts share the height
    // that is left.
    for (const bool firstPass : {true, false})
        for (const auto& part : window.parts) {
            if (acrossWidth(part->edge()) != firstPass)
                continue;
            const RECT strip = takeStrip(remaining, *part);
            if (placements != nullptr)
                placements->push_back({part.get(), strip});
        }
    return remaining;
}

void PaintParts(Window& window) {
    auto* layer = CurrentLayer();
    if (layer == nullptr || layer->rooms.paintPart == nullptr)
        return;
    // Cleared before painting, so a part marked dirty again meanwhile is not forgotten.
    window.partsDirty = false;
    std::vector<PartPlacement> placements;
    LayOutParts(window, &placements);
    const HWND handle = window.handle;
    for (const auto& placement : placements) {
        if (IsEmpty(placement.rect))
            continue;
        layer->rooms.paintPart(handle, *placement.part, placement.rect);
        if (CurrentLayer() == nullptr || WindowOf(handle) == nullptr)
            return;
    }
}

void RelayOut(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return;
    const RECT before = window->client;
    window->client = LayOutParts(*window);
    PaintParts(*window);
    if (window->client == before)
        return;
    const RECT after = window->client;
    const bool widthChanged = WidthOf(after) != WidthOf(before);
    const bool heightChanged = HeightOf(after) != HeightOf(before);
    const UINT style = window->classStyle();
    if ((widthChanged && (style & CS_HREDRAW)) || (heightChanged && (style & CS_VREDRAW)))
        InvalidateArea(*window, Region(RECT{0, 0, WidthOf(after), HeightOf(after)}), true);
    else
        InvalidateArea(*window, uncovered(before, after), true);
    if ((widthChanged || heightChanged) && !window->minimised)
        SendMessage(
            hwnd, WM_SIZE, SIZENORMAL,
            MAKELONG(static_cast<WORD>(WidthOf(after)), static_cast<WORD>(HeightOf(after))));
}

} // namespace platform
