/*
 * Turns actions on a program's window into input for the headless backend. Pointer actions convert
 * the client point to native coordinates first, while window actions need just the native window.
 * Both kinds share a helper that looks the window up anew on each call and skips the backend when
 * the lookup fails. A child's handle therefore acts on its top-level window.
 */
#include "inspection/script_actions.h"

#include "inspection/inspection.h"

namespace platform {

namespace {

// True means that the action was passed on, not that the window reacted. The point is not checked
// against the client area, so a script can press inside and release outside.
template <class Action> bool atClientPoint(HWND hwnd, POINT point, Action action) {
    const auto inNative = ClientToNative(hwnd, point);
    const NativeWindow native = NativeWindowOf(hwnd);
    if (!inNative || native == 0)
        return false;
    // The action runs before the helper returns, which is why the callers' lambdas may capture
    // their arguments by reference.
    action(native, inNative->x, inNative->y);
    return true;
}

template <class Action> bool onNative(HWND hwnd, Action action) {
    const NativeWindow native = NativeWindowOf(hwnd);
    if (native == 0)
        return false;
    action(native);
    return true;
}

} // namespace

bool ClickClient(HeadlessBackend& backend, HWND hwnd, POINT point, int button) {
    return atClientPoint(hwnd, point,
                         [&](NativeWindow w, int x, int y) { backend.click(w, x, y, button); });
}

bool MouseDownClient(HeadlessBackend& backend, HWND hwnd, POINT point, int button) {
    return atClientPoint(hwnd, point,
                         [&](NativeWindow w, int x, int y) { backend.mouseDown(w, x, y, button); });
}

bool MouseUpClient(HeadlessBackend& backend, HWND hwnd, POINT point, int button) {
    return atClientPoint(hwnd, point,
                         [&](NativeWindow w, int x, int y) { backend.mouseUp(w, x, y, button); });
}

bool MouseMoveClient(HeadlessBackend& backend, HWND hwnd, POINT point) {
    return atClientPoint(hwnd, point,
                         [&](NativeWindow w, int x, int y) { backend.mouseMove(w, x, y); });
}

// The point says where the pointer is while the wheel turns; notches goes to the backend
// unchanged, sign included.
bool WheelClient(HeadlessBackend& backend, HWND hwnd, POINT point, int notches) {
    return atClientPoint(hwnd, point,
                         [&](NativeWindow w, int x, int y) { backend.wheel(w, x, y, notches); });
}

// The size is that of the native window's content, so given a child's handle this resizes the
// top-level window around it, not the child.
bool ResizeWindow(HeadlessBackend& backend, HWND hwnd, int width, int height) {
    return onNative(hwnd, [&](NativeWindow w) { backend.resize(w, width, height); });
}

bool MinimiseWindow(HeadlessBackend& backend, HWND hwnd) {
    return onNative(hwnd, [&](NativeWindow w) { backend.minimise(w); });
}

bool RestoreWindow(HeadlessBackend& backend, HWND hwnd) {
    return onNative(hwnd, [&](NativeWindow w) { backend.restore(w); });
}

// Passes a close request to the backend for the top-level window; true does not mean that the
// window has closed.
bool RequestClose(HeadlessBackend& backend, HWND hwnd) {
    return onNative(hwnd, [&](NativeWindow w) { backend.requestClose(w); });
}

} // namespace platform
