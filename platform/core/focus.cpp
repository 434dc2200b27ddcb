// The keyboard focus and the mouse capture.
#include "core/own/focus.h"

#include "core/layer_context.h"
#include "core/window_tree.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

using platform::CurrentLayer;
using platform::Window;
using platform::WindowOf;

namespace platform {

// Does nothing unless the focus is on the leaving window or inside it. A child's focus is offered
// to its top-level window, a top-level window's to its owner if that is visible and takes input.
void MoveFocusOutOf(const Window& leaving) {
    Layer* layer = CurrentLayer();
    const Window* focus = layer ? WindowOf(layer->input.focus) : nullptr;
    if (focus == nullptr || !IsWithin(*focus, leaving.handle))
        return;
    HWND next;
    if (leaving.isChild()) {
        next = TopLevelOf(const_cast<Window&>(leaving)).handle;
    } else if (const Window* owner = WindowOf(leaving.owner);
               owner && owner->visible && TakesInput(*owner)) {
        next = owner->handle;
    }
    // A window already being destroyed is passed over, as when a child leaves along with its
    // top-level window.
    if (const Window* nextWindow = WindowOf(next); nextWindow && !nextWindow->destroying)
        SetFocus(next);
    else
        SetFocus(nullptr);
}

} // namespace platform

HWND SetFocus(HWND hWnd) {
    platform::Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return nullptr;
    Window* window = WindowOf(hWnd);
    // A null handle passes, since it takes the focus away from every window.
    if (hWnd && (window == nullptr || !platform::TakesInput(*window)))
        return nullptr;
    const HWND previous = layer->input.focus;
    if (previous == hWnd)
        return previous;
    // Stored before any message goes out, so that GetFocus already answers with the new window
    // during WM_KILLFOCUS.
    layer->input.focus = hWnd;
    if (WindowOf(previous) != nullptr)
        SendMessage(previous, WM_KILLFOCUS, hWnd.value, 0);
    // The WM_KILLFOCUS handler may have moved the focus, destroyed the window or ended the layer,
    // so all three are looked up again before WM_SETFOCUS.
    if ((layer = CurrentLayer()) != nullptr && layer->input.focus == hWnd && WindowOf(hWnd))
        SendMessage(hWnd, WM_SETFOCUS, previous.value, 0);
    return previous;
}

HWND GetFocus() {
    const platform::Layer* layer = CurrentLayer();
    // The stored handle can outlive its window; one that no longer names a window counts as no
    // focus.
    return layer && WindowOf(layer->input.focus) ? layer->input.focus : HWND{};
}

HWND SetCapture(HWND hWnd) {
    platform::Layer* layer = CurrentLayer();
    if (layer == nullptr || WindowOf(hWnd) == nullptr)
        return nullptr;
    const HWND previous = layer->input.capture;
    layer->input.capture = hWnd;
    return WindowOf(previous) ? previous : HWND{};
}

void ReleaseCapture() {
    if (platform::Layer* layer = CurrentLayer())
        layer->input.capture = nullptr;
}

HWND GetCapture() {
    const platform::Layer* layer = CurrentLayer();
    return layer && WindowOf(layer->input.capture) ? layer->input.capture : HWND{};
}
