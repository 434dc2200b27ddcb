// The window procedure of a control that keeps its state as window data, and the registration
// of its class.
#pragma once

#include "core/window_creation.h"
#include "core/window_data.h"
#include "core/winmessages.h"
#include "paint/winpaint.h"

namespace platform {

// The procedure of a window kind that keeps its state as window data: WM_CREATE goes to
// `create`, which makes the state, and every later message to `handle` with it. A message that
// comes without the state (a failed creation) gets the default handling.
template <class State>
LRESULT DispatchWithState(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT (*create)(HWND, LPARAM),
                          LRESULT (*handle)(HWND, State&, UINT, WPARAM, LPARAM)) {
    if (message == WM_CREATE)
        return create(hwnd, lParam);
    State* state = GetWindowData<State>(hwnd);
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return handle(hwnd, *state, message, wParam, lParam);
}

// The control's class, registered with the running layer once; true when it is there.
inline bool RegisterControlClass(const char* name, WindowProcedure procedure, UINT style = 0) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = name;
    return RegisterLayerClass(wc);
}

} // namespace platform
