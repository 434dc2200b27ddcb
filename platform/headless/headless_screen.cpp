// The virtual screen: the shown windows composed bottom to top.
#include "headless/headless_backend.h"
#include "headless/png_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

// Reads the window's own stored pixels, so a hidden, minimised or covered window can be looked at
// too; the limits are those of the pixels, not of the window's placed size.
std::optional<std::uint32_t> HeadlessBackend::windowPixel(NativeWindow window, int x, int y) const {
    const WindowRecord* found = record(window);
    if (found == nullptr || x < 0 || y < 0 || x >= found->pixels.width() ||
        y >= found->pixels.height())
        return std::nullopt;
    return found->pixels.at(x, y);
}

Image HeadlessBackend::screen() const {
    Image image;
    image.width = screenWidth();
    image.height = screenHeight();
    image.pixels.assign(static_cast<std::size_t>(screenWidth()) * screenHeight(), kDesktop);
    for (const NativeWindow id : zOrder_) {
        const WindowRecord& window = windows_.at(id);
        if (!window.shown || window.minimised)
            continue;
        // After resize() the window and its pixels may differ in size; the smaller one keeps the
        // copy inside both.
        const int width = std::min(window.width, window.pixels.width());
        const int height = std::min(window.height, window.pixels.height());
        // A window at -10 that is 50 wide fills columns 0 to 39, read from its own column 10 on.
        const int left = std::max(window.x, 0);
        const int right = std::min(window.x + width, screenWidth());
        for (int y = std::max(window.y, 0); y < std::min(window.y + height, screenHeight()); ++y)
            if (right > left)
                std::memcpy(&image.pixels[static_cast<std::size_t>(y) * screenWidth() + left],
                            window.pixels.row(y - window.y) + (left - window.x),
                            static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    }
    return image;
}

std::uint32_t HeadlessBackend::screenPixel(int x, int y) const {
    // Composes the whole screen for one pixel; to test many, take screen() once.
    const Image image = screen();
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return kDesktop;
    return image.at(x, y);
}

bool HeadlessBackend::writeScreenPng(const std::string& path) const {
    return WritePng(path, screen());
}

void HeadlessBackend::writeFrame() {
    char name[32];
    // Five digits with leading zeros make the names sort in the order of presenting, up to frame
    // 99999.
    std::snprintf(name, sizeof(name), "/frame-%05d.png", frames_);
    WritePng(framesFolder_ + name, screen());
}

} // namespace platform
