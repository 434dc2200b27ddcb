// Erasing and the paint cycle: the calls the program paints with.
#include "base/rect_math.h"
#include "core/layer.h"
#include "core/update_regions.h"
#include "core/window_layout.h"
#include "core/window_tree.h"
#include "gdi/device_context.h"
#include "gdi/wingdi.h"
#include "paint/winpaint.h"
#include "core/winmessages.h"

using platform::Region;
using platform::Window;
using platform::WindowOf;

namespace {

RECT wholeClient(const Window& window) {
    return {0, 0, platform::WidthOf(window.client), platform::HeightOf(window.client)};
}

// Sends WM_ERASEBKGND with a DC that reaches only `area`; true when the window erased it.
bool eraseNow(HWND hwnd, const Region& area) {
    const HDC hdc = platform::MakeWindowDC(hwnd, std::nullopt, area);
    const bool erased = SendMessage(hwnd, WM_ERASEBKGND, hdc.value, 0) != 0;
    platform::FreeDC(hdc); // nothing once the layer has stopped
    return erased;
}

} // namespace

BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase) {
    if (!platform::LayerRunning())
        return FALSE;
    if (!hWnd) {
        for (const HWND top : platform::TopLevelWindows())
            if (Window* window = WindowOf(top))
                platform::InvalidateArea(*window, Region(wholeClient(*window)), bErase != FALSE);
        return TRUE;
    }
    Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return FALSE;
    platform::InvalidateArea(*window, Region(lpRect ? *lpRect : wholeClient(*window)),
                             bErase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, LPCRECT lpRect) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return FALSE;
    platform::ValidateArea(*window, Region(lpRect ? *lpRect : wholeClient(*window)));
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return FALSE;
    if (bErase && !window->erase.empty()) {
        const Region area = window->erase.intersection(window->update);
        window->erase.clear();
        eraseNow(hWnd, area);
        if ((window = WindowOf(hWnd)) == nullptr)
            return FALSE;
    }
    if (lpRect != nullptr)
        *lpRect = window->update.bounds();
    return !window->update.empty();
}

// The update region is taken, and so validated, here rather than in EndPaint, as Windows does:
// what is invalidated while the window paints is painted the next time.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr || lpPaint == nullptr)
        return nullptr;
    Region update = std::move(window->update);
    const Region erase = window->erase.intersection(update);
    window->update.clear();
    window->erase.clear();
    if (window->partsDirty)
        platform::PaintParts(*window);
    const bool erased = !erase.empty() && eraseNow(hWnd, erase);
    if (WindowOf(hWnd) == nullptr)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    lpPaint->rcPaint = update.bounds();
    lpPaint->fErase = !erase.empty() && !erased;
    lpPaint->hdc = platform::MakeWindowDC(hWnd, std::nullopt, std::move(update));
    return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint == nullptr)
        return FALSE;
    return ReleaseDC(hWnd, lpPaint->hdc) != 0;
}

void UpdateWindow(HWND hWnd) {
    platform::PaintNow(hWnd);
}
