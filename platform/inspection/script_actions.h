// Script steps in the program's terms: points of a window's client area rather than of a
// native window. They ask the running layer where the window is.
#pragma once

#include "base/wingeometry.h"
#include "headless/headless_backend.h"

namespace platform {

// False when the window is gone.
bool ClickClient(HeadlessBackend& backend, HWND hwnd, POINT point, int button = 1);
bool MouseDownClient(HeadlessBackend& backend, HWND hwnd, POINT point, int button = 1);
bool MouseUpClient(HeadlessBackend& backend, HWND hwnd, POINT point, int button = 1);
bool MouseMoveClient(HeadlessBackend& backend, HWND hwnd, POINT point);
bool WheelClient(HeadlessBackend& backend, HWND hwnd, POINT point, int notches);
// The native window's content becomes width x height, as when the user drags its frame.
bool ResizeWindow(HeadlessBackend& backend, HWND hwnd, int width, int height);
bool MinimiseWindow(HeadlessBackend& backend, HWND hwnd);
bool RestoreWindow(HeadlessBackend& backend, HWND hwnd);
bool RequestClose(HeadlessBackend& backend, HWND hwnd);

} // namespace platform
