/*
 * Joins a scroll bar to the window it belongs to. Size, painting and mouse input go down into
 * bar_, while its scroll codes and redraw requests come back through the two callbacks given at
 * construction. The window is kept as a handle and looked up again in both callbacks, since it may
 * be gone by then.
 */
#include "nonclient/scrollbar_part.h"

#include "base/metrics.h"
#include "base/rect_math.h"
#include "core/window_tree.h"
#include "core/winmessages.h"
#include "core/winwindows.h"
#include "nonclient/nonclient.h"

#include <memory>

namespace platform {

ScrollBarPart::ScrollBarPart(HWND window)
    : window_(window), bar_([this](WPARAM code, LONG position) { sendToWindow(code, position); },
                            [this] { redraw(); }) {}

int ScrollBarPart::thickness(int /*length*/) const {
    return bar_.shown() ? kScrollBarWidth : 0;
}

void ScrollBarPart::paint(HDC hdc, int width, int height) {
    bar_.setSize(width, height);
    bar_.paint(hdc, RECT{0, 0, width, height});
}

void ScrollBarPart::mouseDown(POINT point, int button) {
    // Done before the press, as the window may have changed size since paint last set the bar's.
    takeCurrentSize();
    bar_.mouseDown(point, button);
}

void ScrollBarPart::mouseMove(POINT point) {
    bar_.mouseMove(point);
}

void ScrollBarPart::mouseUp(POINT point, int button) {
    bar_.mouseUp(point, button);
}

bool ScrollBarPart::wheel(int notches) {
    return bar_.wheel(notches);
}

void ScrollBarPart::sendToWindow(WPARAM code, LONG position) {
    const Window* window = WindowOf(window_);
    // A repeat that outlived its press (the window went, or a modal dialog disabled it, or the
    // mouse was taken from the bar) ends quietly.
    if (window == nullptr || !TakesInput(*window) || (bar_.tracking() && !holdsMouse())) {
        bar_.cancel();
        return;
    }
    // The handler runs before this returns and may change the bar or destroy the window, so no
    // member is used after it.
    SendMessage(window_, WM_VSCROLL, code, position);
}

void ScrollBarPart::redraw() {
    if (WindowOf(window_) != nullptr)
        RedrawPart(window_, this);
}

void ScrollBarPart::takeCurrentSize() {
    const RECT place = PartRect(window_, this);
    bar_.setSize(WidthOf(place), HeightOf(place));
}

bool ScrollBarPart::holdsMouse() const {
    return MouseHolder() == this;
}

ScrollBarPart* VerticalBarOf(HWND hwnd, bool create) {
    if (WindowOf(hwnd) == nullptr)
        return nullptr;
    // An existing bar is returned whatever `create` says, so a second is not made here.
    if (auto* part = FindPart<ScrollBarPart>(hwnd))
        return part;
    if (!create)
        return nullptr;
    return static_cast<ScrollBarPart*>(AttachPart(hwnd, std::make_unique<ScrollBarPart>(hwnd)));
}

} // namespace platform
