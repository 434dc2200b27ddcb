#include "nonclient/standard_parts.h"

#include "core/window_creation.h"
#include "nonclient/menu_bar.h"

namespace platform {

// A window made with a menu (its class's or its own) gets its menu bar here.
void AttachStandardParts(HWND hwnd) {
    AttachMenuBar(hwnd);
}

} // namespace platform

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    const auto kind = (dwStyle & WS_POPUP) ? platform::NativeWindowKind::Dialog
                                           : platform::NativeWindowKind::Main;
    return platform::CreateWindowOfKind(kind, platform::AttachStandardParts, lpClassName,
                                        lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                                        hMenu, hInstance, lpParam);
}
