// What tests and tools may ask of the layer beyond the Windows calls: which native window shows
// a window, and the pixels the layer drew into it.
#pragma once

#include "backend/backend.h"
#include "base/image.h"
#include "base/wingeometry.h"

#include <cstdint>
#include <optional>

namespace platform {

// The native window of the window's top-level window; 0 for a stale window.
NativeWindow NativeWindowOf(HWND hwnd);
HWND WindowOfNative(NativeWindow native);
// A point of the window's client area in its native window's content.
std::optional<POINT> ClientToNative(HWND hwnd, POINT point);
// What the layer drew at a point of the client area, shown yet or not; nothing outside it.
std::optional<std::uint32_t> ClientPixel(HWND hwnd, int x, int y);
Image ClientImage(HWND hwnd);
// The client's pixels where the layer holds them, valid until the window next changes; nothing
// unless all of the client can be seen.
std::optional<ImageView> ClientView(HWND hwnd);

} // namespace platform
