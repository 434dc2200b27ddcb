// State of their own that the layer's window kinds (controls, dialogs) keep with a window, as a
// C++ object rather than bytes at offsets. It is destroyed with the window.
#pragma once

#include "base/wintypes.h"
#include "system/winmessages.h"

#include <memory>

namespace platform {

class WindowData {
  public:
    virtual ~WindowData() = default;
};

// Replaces what the window held; false for a stale window.
bool SetWindowData(HWND hwnd, std::unique_ptr<WindowData> data);
WindowData* WindowDataOf(HWND hwnd);

template <class Data> Data* GetWindowData(HWND hwnd) {
    return dynamic_cast<Data*>(WindowDataOf(hwnd));
}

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

} // namespace platform
