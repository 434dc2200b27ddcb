/*
 * Keeps native windows as records in memory and plays a test's script in place of real input. The
 * layer's calls change windows_ and zOrder_, which hold the same ids, and present() copies drawn
 * pixels into a window's record. waitEvent() hands out queued events first, then runs a step of
 * the script, and asks for a close once the script is empty. Only woken_ is guarded by a lock, so
 * everything but wake() belongs to the thread that runs the loop.
 */
#include "headless/headless_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace platform {

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    if (const char* folder = std::getenv("VANTREL_FRAMES"); folder != nullptr && *folder != '\0')
        framesFolder_ = folder;
}

HeadlessBackend::WindowRecord* HeadlessBackend::find(NativeWindow window) {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

const HeadlessBackend::WindowRecord* HeadlessBackend::record(NativeWindow window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

// Ids are handed out in rising order and the map is sorted by them, so the oldest surviving main
// window is found; 0 means none, as ids start at 1.
NativeWindow HeadlessBackend::mainWindow() const {
    for (const auto& [id, window] : windows_)
        if (window.request.kind == NativeWindowKind::Main)
            return id;
    return 0;
}

// raised_ may still name a window since destroyed; as ids are not used again, the lookup is enough
// to tell, and the topmost window then gets the keys.
NativeWindow HeadlessBackend::keyboardWindow() const {
    if (windows_.contains(raised_))
        return raised_;
    return zOrder_.empty() ? 0 : zOrder_.back();
}

NativeWindow HeadlessBackend::createWindow(const NativeWindowRequest& request) {
    const NativeWindow id = nextWindow_++;
    WindowRecord window;
    window.request = request;
    window.x = request.x;
    window.y = request.y;
    window.width = request.width;
    window.height = request.height;
    window.pixels = PixelBuffer(request.width, request.height);
    windows_.emplace(id, std::move(window));
    zOrder_.push_back(id);
    return id;
}

void HeadlessBackend::destroyWindow(NativeWindow window) {
    windows_.erase(window);
    fullScreen_.erase(window);
    // screen() and clickScreen() look up the ids in zOrder_ with at(), which throws on a missing
    // one, so the id has to leave here too.
    std::erase(zOrder_, window);
}

void HeadlessBackend::showWindow(NativeWindow window, bool shown) {
    WindowRecord* found = find(window);
    if (found == nullptr)
        return;
    found->shown = shown;
    if (shown) // a window comes up on top of the others
        raiseWindow(window);
}

void HeadlessBackend::moveWindow(NativeWindow window, int x, int y, int width, int height) {
    if (WindowRecord* found = find(window)) {
        found->x = x;
        found->y = y;
        found->width = width;
        found->height = height;
        found->pixels.resize(width, height, 0);
    }
}

void HeadlessBackend::raiseWindow(NativeWindow window) {
    if (!windows_.contains(window))
        return;
    std::erase(zOrder_, window);
    zOrder_.push_back(window);
    raised_ = window;
}

void HeadlessBackend::setWindowIcon(NativeWindow window, const std::uint32_t* pixels) {
    if (WindowRecord* found = find(window); found && pixels) {
        std::copy_n(pixels, found->icon.size(), found->icon.begin());
        found->hasIcon = true;
    }
}

void HeadlessBackend::present(NativeWindow window, PixelView pixels, PixelRect area) {
    WindowRecord* found = find(window);
    if (found == nullptr || pixels.pixels == nullptr)
        return;
    if (found->pixels.width() != pixels.width || found->pixels.height() != pixels.height)
        found->pixels.resize(pixels.width, pixels.height, 0);
    // The area is clipped to the picture: from -5 to 20 on a picture 10 wide becomes columns 0 to
    // 9. An area wholly outside copies nothing, yet still counts as a frame.
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, pixels.width);
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, pixels.height); ++y)
        if (right > left)
            std::memcpy(found->pixels.row(y) + left,
                        pixels.pixels + static_cast<std::size_t>(y) * pixels.width + left,
                        static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    // Counted before the file is written, so the first picture is frame-00001.png.
    ++frames_;
    if (!framesFolder_.empty())
        writeFrame();
    if (presentObserver_)
        presentObserver_(window);
}

InputEvent HeadlessBackend::closeRequest() {
    if (closeRequests_ >= kMostCloseRequests)
        throw std::runtime_error("the headless script ran out and the program did not end");
    // First the main window; when that is not enough (a dialog holds the program), the window
    // on top, and so on.
    NativeWindow target = closeRequests_ % 2 == 0 ? mainWindow() : 0;
    if (target == 0 && !zOrder_.empty())
        target = zOrder_.back();
    if (target == 0)
        throw std::runtime_error("the headless script ran out with no window left to close");
    ++closeRequests_;
    InputEvent event;
    event.kind = InputKind::CloseRequested;
    event.window = target;
    return event;
}

void HeadlessBackend::wake() {
    {
        const std::scoped_lock hold(wakeLock_);
        // The flag keeps a wake that comes before the wait has begun, which the notification alone
        // would lose. Several wakes before one wait count as one.
        woken_ = true;
    }
    wakeSignal_.notify_all();
}

std::optional<InputEvent> HeadlessBackend::waitEvent(int timeoutMs, bool workBeside) {
    const auto nextPending = [this]() {
        InputEvent event = std::move(pending_.front());
        pending_.pop_front();
        return event;
    };
    if (!pending_.empty())
        return nextPending();
    // A poll takes only what is queued; it runs no step and leaves the clock alone.
    if (timeoutMs == 0)
        return std::nullopt;
    if (workBeside) {
        std::unique_lock hold(wakeLock_);
        // The timeout is not used here: wake() ends this wait, and the clock stands still.
        wakeSignal_.wait(hold, [this] { return woken_; });
        woken_ = false;
        return std::nullopt;
    }
    if (script_.empty())
        return closeRequest();
    // Taken off the queue before it runs, so a step that reads stepsLeft() does not count itself.
    Step step = std::move(script_.front());
    script_.pop_front();
    step(*this);
    if (!pending_.empty())
        return nextPending();
    // A step that injects nothing under a timeout of 50 moves the clock on by 50; a negative
    // timeout leaves it alone.
    if (timeoutMs > 0)
        clock_ += timeoutMs;
    return std::nullopt;
}

} // namespace platform
