// Where windows are and how large: the calls of the program, and the changes the host makes.
#include "core/own/native_events.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/update_regions.h"
#include "core/window_layout.h"
#include "core/window_tree.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

using platform::Window;
using platform::WindowOf;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Each coordinate is cut to 16 bits, so -5 travels as 0xFFFB and the receiver has to read the
// words as signed.
LPARAM pointParam(POINT point) {
    return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// A WM_MOVE gives where the client area now begins: on the screen, or in the parent's client
// area for a child.
void sendMoved(const Window& window) {
    // A child at 10 in its parent, with its client area starting at 2, reports 12.
    POINT origin{window.rect.left + window.client.left, window.rect.top + window.client.top};
    SendMessage(window.handle, WM_MOVE, 0, pointParam(origin));
}

void wholeClientInvalid(Window& window) {
    platform::InvalidateArea(window,
                             platform::Region(RECT{0, 0, platform::WidthOf(window.client),
                                                   platform::HeightOf(window.client)}),
                             true);
}

} // namespace

namespace platform {

// A report that repeats the current size ends at once, with no repaint and no WM_SIZE. Otherwise
// the rect is updated with its top-left corner kept, and RelayOut works from the new rect.
void ContentResized(Window& window, int width, int height) {
    width = LimitedSide(width);
    height = LimitedSide(height);
    if (width == window.width() && height == window.height())
        return;
    window.rect.right = window.rect.left + width;
    window.rect.bottom = window.rect.top + height;
    if (window.surface) {
        // The pixels must have the new size before RelayOut, which paints the parts into them.
        window.surface->pixels.resize(width, height, kWhite);
        window.surface->markDrawn(window.surface->pixels.bounds());
    }
    RelayOut(window.handle);
}

// Shifts the rect without changing its size. A position the window already has sends no WM_MOVE.
void ContentMoved(Window& window, int x, int y) {
    if (x == window.rect.left && y == window.rect.top)
        return;
    window.rect = Offset(window.rect, x - window.rect.left, y - window.rect.top);
    sendMoved(window);
}

void WindowMinimised(Window& window) {
    if (window.minimised)
        return;
    // Set before the message, so GetClientRect already gives an empty rectangle to the handler.
    // The stored client area is kept, and WindowRestored reports it again.
    window.minimised = true;
    SendMessage(window.handle, WM_SIZE, SIZEICONIC, 0);
}

void WindowRestored(Window& window) {
    if (!window.minimised)
        return;
    // Cleared first, so that a handler of the WM_SIZE below gets the real client size from
    // GetClientRect.
    window.minimised = false;
    const HWND hwnd = window.handle;
    SendMessage(hwnd, WM_SIZE, SIZENORMAL,
                MAKELONG(static_cast<WORD>(WidthOf(window.client)),
                         static_cast<WORD>(HeightOf(window.client))));
    // The handler may have destroyed the window, hence the new lookup. The client area waits for
    // the next WM_PAINT, while the parts are painted at once.
    if (Window* restored = WindowOf(hwnd)) {
        wholeClientInvalid(*restored);
        PaintParts(*restored);
        ContentExposed(*restored);
    }
}

// Only a top-level window has a surface; for a child this does nothing.
void ContentExposed(Window& window) {
    if (window.surface)
        window.surface->markDrawn(window.surface->pixels.bounds());
}

} // namespace platform

// A stale handle and a minimised window both give an empty rectangle; a null lpRect is ignored.
void GetClientRect(HWND hWnd, LPRECT lpRect) {
    if (lpRect == nullptr)
        return;
    const Window* window = WindowOf(hWnd);
    *lpRect = RECT{};
    if (window != nullptr && !window->minimised)
        *lpRect = {0, 0, platform::WidthOf(window->client), platform::HeightOf(window->client)};
}

void GetWindowRect(HWND hWnd, LPRECT lpRect) {
    if (lpRect == nullptr)
        return;
    const Window* window = WindowOf(hWnd);
    *lpRect = RECT{};
    if (window == nullptr)
        return;
    // A child's rect is relative to its parent's client area, so only the size is taken from it
    // and the position comes from ScreenOrigin.
    const POINT origin = platform::ScreenOrigin(*window);
    *lpRect = platform::SizedRect(origin.x, origin.y, window->width(), window->height());
}

// Returns TRUE without any message when the window already lies there. The messages sent on the
// way can destroy it, so it is looked up again before each later step; the result is still TRUE
// then.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    Window* window = WindowOf(hWnd);
    platform::Layer* layer = platform::CurrentLayer();
    if (window == nullptr || layer == nullptr)
        return FALSE;
    const RECT wanted =
        platform::SizedRect(x, y, platform::LimitedSide(nWidth), platform::LimitedSide(nHeight));
    if (wanted == window->rect)
        return TRUE;
    // Worked out now, because the old position is overwritten below.
    const bool moved = wanted.left != window->rect.left || wanted.top != window->rect.top;
    if (window->isChild()) {
        // The parent has to repaint the place the child leaves, so this must come before the rect
        // changes.
        if (bRepaint)
            if (Window* parent = platform::ParentOf(*window))
                platform::InvalidateArea(*parent, platform::Region(window->rect), true);
        window->rect = wanted;
        platform::RelayOut(hWnd);
    } else {
        // The native window is at least 1 x 1, even when an empty size was asked for.
        layer->backend().moveWindow(window->native, x, y, std::max(platform::WidthOf(wanted), 1),
                                    std::max(platform::HeightOf(wanted), 1));
        window->rect.left = wanted.left;
        window->rect.top = wanted.top;
        platform::ContentResized(*window, platform::WidthOf(wanted), platform::HeightOf(wanted));
    }
    if ((window = WindowOf(hWnd)) == nullptr)
        return TRUE;
    if (moved)
        sendMoved(*window);
    // The parts are not covered by the client area's update region, so they are marked separately
    // and painted by the next PaintNow.
    if ((window = WindowOf(hWnd)) != nullptr && bRepaint) {
        window->partsDirty = true;
        wholeClientInvalid(*window);
    }
    return TRUE;
}

// Adds the window's place on the screen and the client area's offset inside the window: with an
// origin of 100, 50 and an offset of 4, 20, the point 0, 0 becomes 104, 70.
void ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr || lpPoint == nullptr)
        return;
    const POINT origin = platform::ScreenOrigin(*window);
    lpPoint->x += origin.x + window->client.left;
    lpPoint->y += origin.y + window->client.top;
}

// The exact reverse of ClientToScreen; a stale window leaves the point unchanged here as well.
void ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr || lpPoint == nullptr)
        return;
    const POINT origin = platform::ScreenOrigin(*window);
    lpPoint->x -= origin.x + window->client.left;
    lpPoint->y -= origin.y + window->client.top;
}

// Without a layer the scale is 1, so callers can multiply or divide by it at any time.
int GetDisplayScale() {
    platform::Layer* layer = platform::CurrentLayer();
    return layer != nullptr ? layer->backend().scale() : 1;
}

int GetLargestDisplayScale() {
    platform::Layer* layer = platform::CurrentLayer();
    return layer != nullptr ? layer->backend().largestScale() : 1;
}

BOOL SetDisplayScale(int nScale) {
    platform::Layer* layer = platform::CurrentLayer();
    // Valid scales run from 1 to the backend's largest; others change nothing.
    if (layer == nullptr || nScale < 1 || nScale > layer->backend().largestScale())
        return FALSE;
    // The backend returns the events its change caused, and they are translated here, before the
    // call returns, instead of waiting for the message loop. Asking for the current scale again
    // succeeds and causes none.
    if (nScale != layer->backend().scale())
        for (const platform::InputEvent& change : layer->backend().setScale(nScale))
            platform::TranslateEvent(*layer, change);
    return TRUE;
}

// A child is refused because it has no native window of its own to enlarge.
BOOL SetFullScreen(HWND hWnd, BOOL bFull) {
    Window* window = WindowOf(hWnd);
    platform::Layer* layer = platform::CurrentLayer();
    if (window == nullptr || layer == nullptr || window->isChild())
        return FALSE;
    window->fullScreen = bFull != FALSE;
    layer->backend().setFullScreen(window->native, window->fullScreen);
    return TRUE;
}

// Tells what SetFullScreen last asked for, without consulting the backend; a stale handle gives
// FALSE.
BOOL IsFullScreen(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->fullScreen;
}
