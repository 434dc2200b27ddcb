/*
 * Gives an open popup menu its window and turns the mouse messages captured there into calls on
 * the menu tracker. The window procedure stores no tracker: for each message it looks one up
 * through the owner's menu bar. Painting runs the other way, the tracker drawing its popup into a
 * DC obtained here. Construction creates the window and takes the capture; destruction gives both
 * up and lets the owner have the keyboard back.
 */
#include "nonclient/menu_window.h"

#include "core/layer.h"
#include "core/window.h"
#include "core/window_creation.h"
#include "core/winmessages.h"
#include "core/winwindows.h"
#include "gdi/wingdi.h"
#include "nonclient/menu_bar.h"
#include "nonclient/nonclient.h"
#include "paint/winpaint.h"
#include "system/window_class.h"

namespace platform {

namespace {

constexpr const char* kMenuWindowClass = "#menu popup";

// The tracker this popup window works for; nothing once either has gone on.
MenuTracker* trackerOf(HWND hwnd) {
    auto* bar = FindPart<MenuBar>(GetParent(hwnd));
    // The tracker stores the window only once it is fully built, and leave lets go of it before
    // destroying it, so messages sent during either find no tracker.
    if (bar == nullptr || bar->tracker().popupWindow() != hwnd)
        return nullptr;
    return &bar->tracker();
}

POINT screenPoint(HWND hwnd, LPARAM lParam) {
    // The capture brings points left of or above the window; the casts to short keep them
    // negative, so 0xFFFB is -5 and not 65531.
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hwnd, &point);
    return point;
}

bool handlePointer(MenuTracker& tracker, UINT message, POINT screen) {
    switch (message) {
    case WM_MOUSEMOVE:
        tracker.move(screen);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        tracker.press(screen);
        return true;
    case WM_LBUTTONUP:
        tracker.release(screen);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        tracker.otherPress(screen);
        return true;
    default:
        return false;
    }
}

LRESULT MenuWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MenuTracker* tracker = trackerOf(hwnd);
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without a tracker, since they validate the window;
        // otherwise WM_PAINT would keep coming.
        const HDC hdc = BeginPaint(hwnd, &ps);
        if (tracker != nullptr && hdc)
            tracker->paintPopup(hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_DESTROY && tracker != nullptr) {
        tracker->popupWindowGone(hwnd);
        return 0;
    }
    if (tracker != nullptr && handlePointer(*tracker, message, screenPoint(hwnd, lParam)))
        return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void registerClassOnce() {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = MenuWindowProcedure;
    windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kMenuWindowClass;
    RegisterLayerClass(windowClass);
}

} // namespace

MenuWindow::MenuWindow(HWND owner) : owner_(owner) {
    registerClassOnce();
    POINT corner{0, 0};
    ClientToScreen(owner, &corner);
    hwnd_ = CreateWindowOfKind(NativeWindowKind::Popup, kMenuWindowClass, "", WS_POPUP, corner.x,
                               corner.y, 1, 1, owner, nullptr, HINSTANCE{}, nullptr);
    if (hwnd_)
        SetCapture(hwnd_);
}

MenuWindow::~MenuWindow() {
    if (!IsWindow(hwnd_))
        return;
    // Another window may have taken the capture since; only our own is released.
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    DestroyWindow(hwnd_);
    returnKeyboard();
}

void MenuWindow::show(const RECT& place) {
    MoveWindow(hwnd_, place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    shown_ = IsWindowVisible(hwnd_) != FALSE;
    redraw();
}

void MenuWindow::hide() {
    ShowWindow(hwnd_, SW_HIDE);
    returnKeyboard();
}

void MenuWindow::returnKeyboard() {
    Backend* backend = RunningBackend();
    const Window* owner = WindowOf(owner_);
    // shown_ allows one hand-back per showing: after hide has raised the owner, the destructor
    // does not raise it again.
    if (!shown_ || backend == nullptr || owner == nullptr || owner->destroying ||
        !IsWindowVisible(owner_))
        return;
    shown_ = false;
    backend->raiseWindow(owner->native);
}

void MenuWindow::redraw() {
    // Drawn at once, not on a later WM_PAINT, so the tracker must have set its open popup and
    // highlight before it calls show or redraw.
    MenuTracker* tracker = trackerOf(hwnd_);
    const HDC hdc = GetDC(hwnd_);
    if (tracker != nullptr && hdc)
        tracker->paintPopup(hdc);
    ReleaseDC(hwnd_, hdc);
}

} // namespace platform
