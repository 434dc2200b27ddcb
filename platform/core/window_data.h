// State of their own that the layer's window kinds (controls, dialogs) keep with a window, as a
// C++ object rather than bytes at offsets. It is destroyed with the window.
#pragma once

#include "base/wintypes.h"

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

} // namespace platform
