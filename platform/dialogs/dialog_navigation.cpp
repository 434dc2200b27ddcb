/*
 * Searches a dialog's child list for tab stops and gives controls the focus. ControlHolding first
 * turns a nested window into the direct child that NextTabStop can find in the list. The searches
 * walk a copy of the list and test visibility and enabling at the time of the call.
 */
#include "dialogs/dialog_navigation.h"

#include "controls/wincontrols.h"
#include "core/window.h"
#include "core/window_tree.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

#include <vector>

namespace platform {

namespace {

std::vector<HWND> controlsOf(HWND dialog) {
    const Window* window = WindowOf(dialog);
    return window ? window->children : std::vector<HWND>{};
}

} // namespace

bool IsTabStop(HWND control) {
    const Window* window = WindowOf(control);
    return window != nullptr && (window->style & WS_TABSTOP) && window->visible &&
           TakesInput(*window);
}

HWND FirstTabStop(HWND dialog) {
    for (const HWND control : controlsOf(dialog))
        if (IsTabStop(control))
            return control;
    return nullptr;
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
    const auto controls = controlsOf(dialog);
    const auto count = static_cast<long>(controls.size());
    // Just outside the list, so that the first step lands on the last or the first control when
    // `from` is not found.
    long start = backwards ? count : -1;
    for (long i = 0; i < count; ++i)
        if (controls[static_cast<std::size_t>(i)] == from)
            start = i;
    for (long step = 1; step <= count; ++step) {
        // Going back from 0 among four, -1 % 4 stays -1 in C++, and adding 4 gives 3. The last
        // step returns to `from`, so a lone tab stop finds itself.
        const long i = ((start + (backwards ? -step : step)) % count + count) % count;
        if (IsTabStop(controls[static_cast<std::size_t>(i)]))
            return controls[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

HWND ControlHolding(HWND dialog, HWND hwnd) {
    for (const Window* window = WindowOf(hwnd); window != nullptr; window = ParentOf(*window))
        if (window->parent == dialog && window->isChild())
            return window->handle;
    return nullptr;
}

void FocusControl(HWND control) {
    SetFocus(control);
    // Handlers run by SetFocus may have destroyed the control.
    if (IsWindow(control) && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

} // namespace platform
