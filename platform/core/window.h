// A window of the layer. Top-level windows (no WS_CHILD) are native windows and own the pixels
// they and their children draw; a child window draws into its top-level window's pixels.
#pragma once

#include "backend/backend.h"
#include "base/pixel_buffer.h"
#include "base/region.h"
#include "core/nonclient_part.h"
#include "core/window_data.h"
#include "system/window_class.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The pixels of a top-level window and the part of them drawn since they were last shown.
struct WindowSurface {
    PixelBuffer pixels;
    RECT drawn{};

    void markDrawn(const RECT& rect);
};

struct Window {
    HWND handle;
    std::shared_ptr<const WindowClass> windowClass;
    WindowProcedure procedure = nullptr;
    DWORD style = 0;
    HINSTANCE instance;
    std::string text;

    HWND parent; // a child's parent
    HWND owner;  // a popup's owner
    int childId = 0;
    HMENU menu;
    std::vector<HWND> children; // bottom to top

    // A top-level window's rect is its content on the screen, a child's lies in the parent's
    // client area. The client area is in the window's own coordinates.
    RECT rect{};
    RECT client{};
    std::vector<std::unique_ptr<NonClientPart>> parts;
    bool partsDirty = false; // to be painted before the window's next WM_PAINT

    bool visible = false;
    bool enabled = true;
    bool minimised = false;
    bool fullScreen = false; // SetFullScreen: over the whole screen
    bool destroying = false;
    bool acceptsFiles = false; // DragAcceptFiles: files dropped on it come as WM_DROPFILES

    // Both in client coordinates; what is to be erased is always part of what is to be painted.
    Region update;
    Region erase;

    std::unique_ptr<WindowData> data;

    // Top-level windows only.
    NativeWindow native = 0;
    std::unique_ptr<WindowSurface> surface;

    bool isChild() const { return (style & WS_CHILD) != 0; }
    UINT classStyle() const { return windowClass ? windowClass->style : 0; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

// The window behind a handle of the running layer (still so while WM_DESTROY runs); nullptr
// for a stale or foreign handle.
Window* WindowOf(HWND hwnd);

} // namespace platform
