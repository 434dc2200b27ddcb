// What tests and tools may ask of the layer beyond the Windows calls: which native window shows
// a window, and the pixels the layer drew into it.
#pragma once

#include "backend/backend.h"
#include "core/wingeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The native window of the window's top-level window; 0 for a stale window.
NativeWindow NativeWindowOf(HWND hwnd);
HWND WindowOfNative(NativeWindow native);
// A point of the window's client area in its native window's content.
std::optional<POINT> ClientToNative(HWND hwnd, POINT point);
// What the layer drew at a point of the client area, shown yet or not; nothing outside it.
std::optional<std::uint32_t> ClientPixel(HWND hwnd, int x, int y);
Image ClientImage(HWND hwnd);

} // namespace platform
