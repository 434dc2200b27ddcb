/*
 * Answers questions about the window tree by following handles, looked up anew at each step, so a
 * parent or child that has gone is met as null. Positions build on each other: a child's `rect`
 * lies in its parent's client area, OriginInSurface adds these up to the top-level window, and
 * clipping and screen positions start from that. Nothing here changes a window or sends a message.
 */
#include "core/window_tree.h"

#include "base/rect_math.h"
#include "core/layer_context.h"

namespace platform {

// Null for a window that is not a child, even if it has an owner, and for a child whose parent has
// gone. The upward walks below end on this.
Window* ParentOf(const Window& window) {
    return window.isChild() ? WindowOf(window.parent) : nullptr;
}

Window& TopLevelOf(Window& window) {
    Window* top = &window;
    while (Window* parent = ParentOf(*top))
        top = parent;
    return *top;
}

bool IsWithin(const Window& window, HWND outer) {
    for (const Window* w = &window; w != nullptr; w = ParentOf(*w))
        if (w->handle == outer)
            return true;
    return false;
}

bool IsShown(const Window& window) {
    const Window* w = &window;
    // The loop leaves `w` at the top-level window, the only one whose `minimised` counts. A child
    // whose parent has gone is not shown.
    for (; w->isChild(); w = ParentOf(*w)) {
        if (!w->visible || ParentOf(*w) == nullptr)
            return false;
    }
    return w->visible && !w->minimised;
}

bool TakesInput(const Window& window) {
    for (const Window* w = &window; w != nullptr; w = ParentOf(*w))
        if (!w->enabled)
            return false;
    return true;
}

// A top-level window starts its own surface at 0, 0. A child at (10, 5) in a parent whose client
// area begins at (4, 24) lies at (14, 29) if that parent is top-level.
POINT OriginInSurface(const Window& window) {
    const Window* parent = ParentOf(window);
    if (parent == nullptr)
        return {0, 0};
    const POINT base = OriginInSurface(*parent);
    return {base.x + parent->client.left + window.rect.left,
            base.y + parent->client.top + window.rect.top};
}

RECT ClientInSurface(const Window& window) {
    const POINT origin = OriginInSurface(window);
    return Offset(window.client, origin.x, origin.y);
}

RECT VisibleInSurface(const Window& window, const RECT& area) {
    const POINT origin = OriginInSurface(window);
    const RECT whole{0, 0, window.width(), window.height()};
    // Cut to the window first, then to each parent's client area in turn. Siblings lying on top
    // are not taken out.
    RECT visible = Offset(Intersection(area, whole), origin.x, origin.y);
    for (const Window* parent = ParentOf(window); parent != nullptr; parent = ParentOf(*parent))
        visible = Intersection(visible, ClientInSurface(*parent));
    return visible;
}

POINT ScreenOrigin(const Window& window) {
    // The cast is only there because TopLevelOf takes a non-const window; nothing is modified
    // through it.
    const Window& top = TopLevelOf(const_cast<Window&>(window));
    const POINT origin = OriginInSurface(window);
    return {top.rect.left + origin.x, top.rect.top + origin.y};
}

Window& WindowAt(Window& top, POINT point) {
    if (!Contains(top.client, point))
        return top;
    const POINT inClient{point.x - top.client.left, point.y - top.client.top};
    // The last child is the topmost.
    for (auto child = top.children.rbegin(); child != top.children.rend(); ++child) {
        Window* found = WindowOf(*child);
        // `rect` is in the parent's client coordinates, so the point is compared there and then
        // made relative to the child before going deeper. Hidden children let the point through;
        // disabled ones are still found.
        if (found != nullptr && found->visible && Contains(found->rect, inClient))
            return WindowAt(*found, {inClient.x - found->rect.left, inClient.y - found->rect.top});
    }
    return top;
}

namespace {

void appendWithChildren(const Window& window, std::vector<HWND>& out) {
    out.push_back(window.handle);
    for (const HWND child : window.children)
        if (const Window* found = WindowOf(child))
            appendWithChildren(*found, out);
}

} // namespace

std::vector<HWND> WindowsInPaintOrder(const Layer& layer) {
    std::vector<HWND> order;
    for (const HWND top : layer.topLevels)
        if (const Window* found = WindowOf(top))
            appendWithChildren(*found, order);
    return order;
}

// Returns a copy, so a caller can go through it while windows are made or destroyed.
std::vector<HWND> TopLevelWindows() {
    const Layer* layer = CurrentLayer();
    return layer ? layer->topLevels : std::vector<HWND>{};
}

} // namespace platform
