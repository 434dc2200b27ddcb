// Making and destroying windows, for the layer's own kinds of window too.
#pragma once

#include "backend/backend.h"
#include "core/winwindows.h"

namespace platform {

// CreateWindow with the kind of native window a top-level window gets chosen by the caller (a
// menu popup); CreateWindow itself gives Main to an overlapped window and Dialog to a popup.
// Either way the window gets, before WM_CREATE, the non-client parts that the rooms above
// attach to every window (RoomCalls::attachParts).
HWND CreateWindowOfKind(NativeWindowKind kind, LPCSTR lpClassName, LPCSTR lpWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                        HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);

// Registers a class of the layer's own (a control, the dialog) with the running layer, once;
// true when it is there.
bool RegisterLayerClass(const WNDCLASS& windowClass);

} // namespace platform
