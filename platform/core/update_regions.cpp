// Update regions: what a window has yet to paint and to erase, and the WM_PAINT that asks for it.
#include "core/update_regions.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/window_layout.h"
#include "core/window_tree.h"
#include "core/winmessages.h"

#include <vector>

namespace {

RECT wholeClient(const platform::Window& window) {
    return {0, 0, platform::WidthOf(window.client), platform::HeightOf(window.client)};
}

} // namespace

namespace platform {

// Works down the tree: what is left of the area after clipping to this client area is cut to each
// visible child's rect and handed on, ending where nothing remains.
void InvalidateArea(Window& window, const Region& area, bool erase) {
    const Region inside = area.intersection(wholeClient(window));
    if (inside.empty())
        return;
    window.update.add(inside);
    if (erase)
        window.erase.add(inside);
    for (const HWND hwnd : window.children) {
        Window* child = WindowOf(hwnd);
        if (child == nullptr || !child->visible)
            continue;
        Region under = inside.intersection(child->rect);
        if (under.empty())
            continue;
        // Parts lie outside the client area, so the update region cannot hold them; PaintNow looks
        // at this flag instead.
        if (!child->parts.empty())
            child->partsDirty = true;
        // From this client area to the child's: with rect.left 10 and client.left 2, x 15 becomes
        // 3.
        under.offset(-child->rect.left - child->client.left, -child->rect.top - child->client.top);
        InvalidateArea(*child, under, erase);
    }
}

void ValidateArea(Window& window, const Region& area) {
    window.update.subtract(area);
    window.erase.subtract(area);
}

// Painting can run code that destroys windows, so the handle is looked up again after each step
// and the children are walked in a copy.
void PaintNow(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr || !IsShown(*window))
        return;
    if (window->partsDirty)
        PaintParts(*window);
    if ((window = WindowOf(hwnd)) != nullptr && !window->update.empty())
        SendMessage(hwnd, WM_PAINT, 0, 0);
    if ((window = WindowOf(hwnd)) == nullptr)
        return;
    for (const HWND child : std::vector<HWND>(window->children))
        PaintNow(child);
}

} // namespace platform
