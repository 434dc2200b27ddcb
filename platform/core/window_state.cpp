// Shown or hidden, enabled or disabled, the window's text and its place among the others.
#include "core/own/window_state.h"

#include "base/rect_math.h"
#include "core/layer_context.h"
#include "core/own/focus.h"
#include "core/pointer_param.h"
#include "core/update_regions.h"
#include "core/window_tree.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

#include <algorithm>
#include <cstring>

using platform::CurrentLayer;
using platform::Window;
using platform::WindowOf;

namespace {

// SW_HIDE would count as activating too, but appear only gets commands that show.
bool activates(int nCmdShow) {
    return nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWMINNOACTIVE;
}

// What a child covered in its parent has to be painted again.
void uncoverInParent(const Window& child) {
    if (Window* parent = platform::ParentOf(child))
        platform::InvalidateArea(*parent, platform::Region(child.rect), true);
}

// A child needs only its flags and a repaint. Any other window also has a native window to show,
// and may come to the front with the focus.
void appear(Window& window, int nCmdShow) {
    window.visible = true;
    window.partsDirty = true;
    const RECT client = window.client;
    // The area starts at 0,0 whatever the client's own corner: a client of {10, 20, 110, 70} gives
    // {0, 0, 100, 50}.
    platform::InvalidateArea(
        window,
        platform::Region(RECT{0, 0, client.right - client.left, client.bottom - client.top}), true);
    if (window.isChild())
        return;
    auto& backend = CurrentLayer()->backend();
    window.surface->markDrawn(window.surface->pixels.bounds());
    backend.showWindow(window.native, true);
    const Window* focus = WindowOf(CurrentLayer()->input.focus);
    // Focus already inside the window stays put, as SetFocus here would take it from a control and
    // give it to the window itself. A disabled window is neither raised nor focused.
    if (activates(nCmdShow) && platform::TakesInput(window) &&
        (focus == nullptr || !platform::IsWithin(*focus, window.handle))) {
        backend.raiseWindow(window.native);
        SetFocus(window.handle);
    }
}

void disappear(Window& window) {
    window.visible = false;
    if (window.isChild())
        uncoverInParent(window);
    else
        CurrentLayer()->backend().showWindow(window.native, false);
    platform::MoveFocusOutOf(window);
}

} // namespace

namespace platform {

// Sends no WM_SHOWWINDOW, unlike ShowWindow, and moves the focus out even when the window was
// hidden already.
void HideForGood(Window& window) {
    if (window.visible)
        disappear(window);
    else
        MoveFocusOutOf(window);
}

// The window takes ownership and its former data is destroyed, so pointers from an earlier
// WindowDataOf go stale.
bool SetWindowData(HWND hwnd, std::unique_ptr<WindowData> data) {
    Window* window = WindowOf(hwnd);
    if (window == nullptr)
        return false;
    window->data = std::move(data);
    return true;
}

WindowData* WindowDataOf(HWND hwnd) {
    const Window* window = WindowOf(hwnd);
    return window ? window->data.get() : nullptr;
}

} // namespace platform

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return FALSE;
    const bool wasVisible = window->visible;
    const bool show = nCmdShow != SW_HIDE;
    // Only a change does anything: SW_SHOWNORMAL on a visible window sends no message and neither
    // raises nor focuses it.
    if (show == wasVisible)
        return wasVisible;
    SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, so the handle is looked up again
    // before the pointer is used.
    if ((window = WindowOf(hWnd)) == nullptr)
        return wasVisible;
    if (show)
        appear(*window, nCmdShow);
    else
        disappear(*window);
    return wasVisible;
}

// A child whose own flag is set still gives FALSE while a parent is hidden.
BOOL IsWindowVisible(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && platform::IsShown(*window);
}

BOOL IsIconic(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && window->minimised;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return FALSE;
    // Disabling an enabled window gives FALSE, which RunModalDialog negates to remember that it
    // must enable the owner again.
    const bool wasDisabled = !window->enabled;
    const bool enable = bEnable != FALSE;
    if (enable == window->enabled)
        return wasDisabled;
    window->enabled = enable;
    if (!enable) {
        platform::MoveFocusOutOf(*window);
        auto& input = CurrentLayer()->input;
        // Capture held by anything inside the window goes too, since a disabled parent keeps its
        // children from input.
        if (const Window* capture = WindowOf(input.capture);
            capture && platform::IsWithin(*capture, hWnd))
            input.capture = nullptr;
    }
    SendMessage(hWnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window != nullptr && platform::TakesInput(*window);
}

HWND GetParent(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    if (window == nullptr)
        return nullptr;
    return window->isChild() ? window->parent : window->owner;
}

// Looks at direct children only; of several with the same id, the first in the list wins.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    const Window* dialog = WindowOf(hDlg);
    if (dialog == nullptr)
        return nullptr;
    for (const HWND child : dialog->children)
        // Ids are 16-bit: the -1 of a template's statics is 0xFFFF however it is asked for.
        if (const Window* found = WindowOf(child);
            found && static_cast<WORD>(found->childId) == static_cast<WORD>(nIDDlgItem))
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    const Window* window = WindowOf(hWnd);
    return window ? window->childId : 0;
}

void SetWindowText(HWND hWnd, LPCSTR lpString) {
    // Carries the address through the message's lParam, so it has to live until SendMessage
    // returns.
    const platform::PointerParam text(lpString ? lpString : "");
    SendMessage(hWnd, WM_SETTEXT, 0, text.value());
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    // Leaves an empty string should the window write nothing.
    lpString[0] = '\0';
    const platform::PointerParam buffer(lpString);
    const auto room = static_cast<WPARAM>(std::min(nMaxCount, 0xFFFF));
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, room, buffer.value()));
}

int GetWindowTextLength(HWND hWnd) {
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// One rectangle is kept around old and new, so it may take in pixels between them that nobody
// drew.
void platform::WindowSurface::markDrawn(const RECT& rect) {
    drawn = Bounds(drawn, rect);
}
