/*
 * Matches HWNDs with native windows and reads the pixels of a window's client area. Pixels come
 * from the surface of the top-level window, so each reader first gets the client's place and
 * visible part in that surface from ClientInViewOf(). ClientPixel() and ClientImage() give copies,
 * while ClientView() points into the surface itself. An unknown window yields an empty result
 * rather than an error.
 */
#include "inspection/inspection.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/window_tree.h"

#include <algorithm>

namespace platform {

NativeWindow NativeWindowOf(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    return window ? TopLevelOf(*window).native : 0;
}

HWND WindowOfNative(NativeWindow native) {
    const Layer* layer = CurrentLayer();
    // 0 stands for no window, so it must not match a top-level whose own native is 0.
    if (layer == nullptr || native == 0)
        return nullptr;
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

namespace {

// Where a window's client area lies in its top-level surface and which of it can be seen.
struct ClientInView {
    // Borrowed from the top-level window, so a view is for use at once and not for keeping.
    const WindowSurface* surface = nullptr;
    RECT visible{}; // in the surface
    RECT client{};  // in the surface
};

std::optional<ClientInView> ClientInViewOf(HWND hwnd) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return std::nullopt;
    ClientInView view;
    view.surface = TopLevelOf(*window).surface.get();
    // With no surface this intersects with an empty rectangle, so nothing is visible and the
    // readers below do not follow the null pointer.
    view.visible = Intersection(VisibleInSurface(*window, window->client),
                                view.surface ? view.surface->pixels.bounds() : RECT{});
    view.client = ClientInSurface(*window);
    return view;
}

std::optional<std::uint32_t> PixelInView(const ClientInView& view, int x, int y) {
    const POINT at{view.client.left + x, view.client.top + y};
    if (!Contains(view.visible, at))
        return std::nullopt;
    return view.surface->pixels.at(at.x, at.y);
}

} // namespace

std::optional<std::uint32_t> ClientPixel(HWND hwnd, int x, int y) {
    const auto view = ClientInViewOf(hwnd);
    return view ? PixelInView(*view, x, y) : std::nullopt;
}

// Row by row, not pixel by pixel: fuzzers and tests take whole clients many times over.
Image ClientImage(HWND hwnd) {
    Image image;
    const auto view = ClientInViewOf(hwnd);
    if (!view)
        return image;
    image.width = WidthOf(view->client);
    image.height = HeightOf(view->client);
    // Parts that cannot be seen stay 0, where ClientPixel() gives nullopt for them.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    // What can be seen, in the client's own coordinates.
    const RECT seen = Intersection(Offset(view->visible, -view->client.left, -view->client.top),
                                   RECT{0, 0, image.width, image.height});
    for (int y = seen.top; y < seen.bottom; ++y)
        std::copy_n(view->surface->pixels.row(view->client.top + y) + view->client.left + seen.left,
                    WidthOf(seen),
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width +
                        seen.left);
    return image;
}

std::optional<ImageView> ClientView(HWND hwnd) {
    const auto view = ClientInViewOf(hwnd);
    // An ImageView cannot mark pixels as hidden, so there is one only when the whole client is
    // visible.
    if (!view || view->surface == nullptr || view->visible != view->client)
        return std::nullopt;
    const PixelBuffer& pixels = view->surface->pixels;
    // The last value is the step from row to row, the width of the whole surface: a client 200
    // wide in a surface of 640 steps 640 pixels.
    return ImageView{WidthOf(view->client), HeightOf(view->client),
                     pixels.row(view->client.top) + view->client.left,
                     static_cast<std::size_t>(pixels.width())};
}

} // namespace platform
