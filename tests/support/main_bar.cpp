/*
 * Finds the main window's vertical scroll bar on the headless backend by measuring what the client
 * leaves free, and builds its geometry from the window's current scroll range and position.
 */
#include "tests/support/main_bar.h"

#include "platform/inspection/inspection.h"
#include "platform/win.h"

namespace testing_support {

std::optional<MainBar> MainBarShown(const platform::HeadlessBackend& backend) {
    const HWND hwnd = platform::WindowOfNative(backend.mainWindow());
    const auto* record = backend.record(backend.mainWindow());
    const auto origin = platform::ClientToNative(hwnd, {0, 0});
    if (record == nullptr || !origin)
        return std::nullopt;
    RECT client;
    GetClientRect(hwnd, &client);
    // The bar takes what the client leaves of the native window's width.
    const int left = origin->x + client.right;
    // No width left beside the client means that no bar is shown: a native width of 640 with a
    // client of 640 from x 0 leaves 0.
    if (record->width - left <= 0 || client.bottom <= 0)
        return std::nullopt;
    platform::ScrollRange range;
    GetScrollRange(hwnd, SB_VERT, &range.minimum, &range.maximum);
    range.position = GetScrollPos(hwnd, SB_VERT);
    // The geometry is a snapshot; after a scroll or a resize it has to be asked for again.
    return MainBar{left, origin->y,
                   platform::ScrollBarGeometry(record->width - left, client.bottom, range)};
}

} // namespace testing_support
