/*
 * Translates between the program's window handles and native windows, and reads back drawn pixels.
 * Child windows have no surface of their own here: a handle is resolved to its top-level window,
 * and client points are shifted by the client area's place in that window's surface. The image
 * reader goes through the single-pixel reader for each point, so both clip alike.
 */
#include "platform/inspection.h"

#include "platform/layer_context.h"
#include "platform/rect_math.h"
#include "platform/window_tree.h"

namespace platform {

NativeWindow NativeWindowOf(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    return window ? TopLevelOf(*window).native : 0;
}

HWND WindowOfNative(NativeWindow native) {
    const Layer* layer = CurrentLayer();
    if (layer == nullptr || native == 0)
        return nullptr;
    // Searches top-level windows alone, so a native window maps back to its top-level handle even
    // if the lookup began from a child.
    for (const HWND hwnd : layer->topLevels)
        if (const Window* window = WindowOf(hwnd); window && window->native == native)
            return hwnd;
    return nullptr;
}

std::optional<POINT> ClientToNative(HWND hwnd, POINT point) {
    const Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return std::nullopt;
    const RECT client = ClientInSurface(*window);
    return POINT{client.left + point.x, client.top + point.y};
}

std::optional<std::uint32_t> ClientPixel(HWND hwnd, int x, int y) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return std::nullopt;
    const WindowSurface* surface = TopLevelOf(*window).surface.get();
    // Without a surface the visible area is cut down to an empty rectangle, so the Contains test
    // returns before surface is dereferenced.
    const RECT visible = Intersection(VisibleInSurface(*window, window->client),
                                      surface ? surface->pixels.bounds() : RECT{});
    const RECT client = ClientInSurface(*window);
    const POINT at{client.left + x, client.top + y};
    if (!Contains(visible, at))
        return std::nullopt;
    return surface->pixels.at(at.x, at.y);
}

Image ClientImage(HWND hwnd) {
    Image image;
    const Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return image;
    image.width = WidthOf(window->client);
    image.height = HeightOf(window->client);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    // Pushes exactly width times height values in row order; a point that cannot be seen becomes
    // 0, which keeps later pixels in place.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(ClientPixel(hwnd, x, y).value_or(0));
    return image;
}

} // namespace platform
