// Making and destroying windows, for the layer's own kinds of window too.
#pragma once

#include "backend/backend.h"
#include "core/winwindows.h"

namespace platform {

// Gives a new window, before WM_CREATE, the non-client parts every window of its kind gets. The
// parts (the menu bar) are made above the windows, so their maker is handed in.
using PartsAttacher = void (*)(HWND hwnd);

// CreateWindow with the kind of native window a top-level window gets chosen by the caller (a
// menu popup); CreateWindow itself gives Main to an overlapped window and Dialog to a popup.
HWND CreateWindowOfKind(NativeWindowKind kind, PartsAttacher attachParts, LPCSTR lpClassName,
                        LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                        HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);

} // namespace platform
