// The virtual screen's scale and a window over the whole of it.
#include "headless/headless_backend.h"

#include "backend/input_events.h"

namespace platform {

std::vector<InputEvent> HeadlessBackend::setScale(int scale) {
    std::vector<InputEvent> changes;
    // Only main windows are converted: going from scale 1 to 2, a width of 1024 becomes 512.
    // Multiplying before dividing matters, since 2 / 3 on its own would round to 0.
    for (auto& [id, window] : windows_) {
        if (window.request.kind != NativeWindowKind::Main)
            continue;
        window.x = window.x * scale_ / scale;
        window.y = window.y * scale_ / scale;
        window.width = window.width * scale_ / scale;
        window.height = window.height * scale_ / scale;
        changes.push_back(MovedInput(id, window.x, window.y));
        changes.push_back(ResizedInput(id, window.width, window.height));
    }
    for (auto& [id, before] : fullScreen_)
        before = {before.left * scale_ / scale, before.top * scale_ / scale,
                  before.right * scale_ / scale, before.bottom * scale_ / scale};
    // Set last, because the conversions above still need the old scale.
    scale_ = scale;
    return changes;
}

void HeadlessBackend::setFullScreen(NativeWindow window, bool full) {
    WindowRecord* found = find(window);
    // A repeated request must stop here: it would save the screen-sized place over the one to
    // return to.
    if (found == nullptr || full == isFullScreen(window))
        return;
    PixelRect place{0, 0, screenWidth(), screenHeight()};
    if (full) {
        fullScreen_[window] = {found->x, found->y, found->x + found->width,
                               found->y + found->height};
    } else {
        place = fullScreen_.at(window);
        fullScreen_.erase(window);
    }
    // Both calls change the record and queue an event, the move ahead of the resize.
    moveTo(window, place.left, place.top);
    resize(window, place.right - place.left, place.bottom - place.top);
}

} // namespace platform
