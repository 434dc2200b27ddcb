// The events a script injects.
#include "headless/headless_backend.h"

namespace platform {

namespace {

InputEvent eventFor(InputKind kind, NativeWindow window) {
    InputEvent event;
    event.kind = kind;
    event.window = window;
    return event;
}

// Moves, wheel turns and drops pass 0 as the button, since none is involved.
InputEvent mouseEvent(InputKind kind, NativeWindow window, int x, int y, int button) {
    InputEvent event = eventFor(kind, window);
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

} // namespace

// Events wait in pending_ until waitEvent() hands them out, one a call. Whatever a step injects is
// therefore handled after the step has returned, not while it runs.
void HeadlessBackend::inject(InputEvent event) {
    pending_.push_back(std::move(event));
}

void HeadlessBackend::mouseMove(NativeWindow window, int x, int y) {
    inject(mouseEvent(InputKind::MouseMove, window, x, y, 0));
}

void HeadlessBackend::mouseDown(NativeWindow window, int x, int y, int button, int clicks) {
    InputEvent event = mouseEvent(InputKind::MouseDown, window, x, y, button);
    event.clicks = clicks;
    inject(std::move(event));
}

void HeadlessBackend::mouseUp(NativeWindow window, int x, int y, int button) {
    inject(mouseEvent(InputKind::MouseUp, window, x, y, button));
}

// Both events are queued before the layer sees the first, so the release still goes to this window
// even if the press makes the program close it.
void HeadlessBackend::click(NativeWindow window, int x, int y, int button) {
    mouseDown(window, x, y, button);
    mouseUp(window, x, y, button);
}

bool HeadlessBackend::clickScreen(int x, int y, int button) {
    // Walks from the top down, so the first hit is the window a user would see there. at() finds
    // every id because zOrder_ and windows_ are changed together.
    for (auto id = zOrder_.rbegin(); id != zOrder_.rend(); ++id) {
        const WindowRecord& window = windows_.at(*id);
        if (!window.shown || window.minimised)
            continue;
        if (x >= window.x && x < window.x + window.width && y >= window.y &&
            y < window.y + window.height) {
            // Turns the screen point into one of the window: a click at (130, 70) on a window
            // placed at (100, 50) arrives as (30, 20). The right and bottom edges are outside.
            click(*id, x - window.x, y - window.y, button);
            return true;
        }
    }
    return false;
}

void HeadlessBackend::wheel(NativeWindow window, int x, int y, int notches) {
    InputEvent event = mouseEvent(InputKind::MouseWheel, window, x, y, 0);
    event.wheel = notches;
    inject(std::move(event));
}

void HeadlessBackend::dropFiles(NativeWindow window, int x, int y, std::vector<std::string> files) {
    InputEvent event = mouseEvent(InputKind::FilesDropped, window, x, y, 0);
    event.files = std::move(files);
    inject(std::move(event));
}

// The window is chosen now, not when the event is received. A key injected in the same step as a
// click goes to the window that was raised before the program could answer the click.
void HeadlessBackend::keyDown(int key, unsigned modifiers, bool repeat) {
    InputEvent event = eventFor(InputKind::KeyDown, keyboardWindow());
    event.key = key;
    event.modifiers = modifiers;
    event.repeat = repeat;
    inject(std::move(event));
}

void HeadlessBackend::keyUp(int key, unsigned modifiers) {
    InputEvent event = eventFor(InputKind::KeyUp, keyboardWindow());
    event.key = key;
    event.modifiers = modifiers;
    inject(std::move(event));
}

void HeadlessBackend::key(int key, unsigned modifiers) {
    keyDown(key, modifiers);
    keyUp(key, modifiers);
}

// Sends the whole string as one Text event, with no KeyDown or KeyUp around it; a test that needs
// those injects them itself.
void HeadlessBackend::text(const std::string& utf8) {
    InputEvent event = eventFor(InputKind::Text, keyboardWindow());
    event.text = utf8;
    inject(std::move(event));
}

// The host changes the window at once and reports it; the report is what the layer sees.
void HeadlessBackend::resize(NativeWindow window, int width, int height) {
    // Leaves the pixels alone: they keep their old size until the layer moves the window or
    // presents at another size. The event is sent even for a window that is not found.
    if (WindowRecord* found = find(window)) {
        found->width = width;
        found->height = height;
    }
    InputEvent event = eventFor(InputKind::Resized, window);
    event.width = width;
    event.height = height;
    inject(std::move(event));
}

// Like resize(), changes the record first, so clickScreen() uses the new place before the layer
// has received the event.
void HeadlessBackend::moveTo(NativeWindow window, int x, int y) {
    if (WindowRecord* found = find(window)) {
        found->x = x;
        found->y = y;
    }
    InputEvent event = eventFor(InputKind::Moved, window);
    event.x = x;
    event.y = y;
    inject(std::move(event));
}

// The flag makes clickScreen() pass the window over at once, but its place in zOrder_ stays, so
// restore() brings it back at the same height.
void HeadlessBackend::minimise(NativeWindow window) {
    if (WindowRecord* found = find(window))
        found->minimised = true;
    inject(eventFor(InputKind::Minimised, window));
}

void HeadlessBackend::restore(NativeWindow window) {
    if (WindowRecord* found = find(window))
        found->minimised = false;
    inject(eventFor(InputKind::Restored, window));
}

// Goes through the queue like other input and does not count towards kMostCloseRequests, unlike
// the requests that closeRequest() makes once the script is empty.
void HeadlessBackend::requestClose(NativeWindow window) {
    inject(eventFor(InputKind::CloseRequested, window));
}

void HeadlessBackend::expose(NativeWindow window) {
    inject(eventFor(InputKind::Exposed, window));
}

} // namespace platform
