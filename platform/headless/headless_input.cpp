// The events a script injects.
#include "headless/headless_backend.h"

#include "backend/input_events.h"

namespace platform {

// Events wait here until waitEvent() hands them out one per call, so after a step that injects
// five, no other step runs until all five are taken.
void HeadlessBackend::inject(InputEvent event) {
    pending_.push_back(std::move(event));
}

void HeadlessBackend::mouseMove(NativeWindow window, int x, int y) {
    inject(MouseInput(InputKind::MouseMove, window, x, y, 0, 0));
}

void HeadlessBackend::mouseDown(NativeWindow window, int x, int y, int button, int clicks) {
    InputEvent event = MouseInput(InputKind::MouseDown, window, x, y, button, 0);
    event.clicks = clicks;
    inject(std::move(event));
}

void HeadlessBackend::mouseUp(NativeWindow window, int x, int y, int button) {
    inject(MouseInput(InputKind::MouseUp, window, x, y, button, 0));
}

void HeadlessBackend::click(NativeWindow window, int x, int y, int button) {
    mouseDown(window, x, y, button);
    mouseUp(window, x, y, button);
}

bool HeadlessBackend::clickScreen(int x, int y, int button) {
    // From the top down, so that the first window hit is the one seen at that point; hidden and
    // minimised windows let the click through to what lies beneath.
    for (auto id = zOrder_.rbegin(); id != zOrder_.rend(); ++id) {
        const WindowRecord& window = windows_.at(*id);
        if (!window.shown || window.minimised)
            continue;
        // The right and bottom edges are outside: a window at 100 that is 50 wide takes 100 to
        // 149.
        if (x >= window.x && x < window.x + window.width && y >= window.y &&
            y < window.y + window.height) {
            // A click at 120, 40 on a window at 100, 30 arrives as 20, 10.
            click(*id, x - window.x, y - window.y, button);
            return true;
        }
    }
    return false;
}

void HeadlessBackend::wheel(NativeWindow window, int x, int y, int notches, unsigned modifiers) {
    InputEvent event = MouseInput(InputKind::MouseWheel, window, x, y, 0, modifiers);
    event.wheel = notches;
    inject(std::move(event));
}

void HeadlessBackend::dropFiles(NativeWindow window, int x, int y, std::vector<std::string> files) {
    InputEvent event = MouseInput(InputKind::FilesDropped, window, x, y, 0, 0);
    event.files = std::move(files);
    inject(std::move(event));
}

void HeadlessBackend::keyDown(int key, unsigned modifiers, bool repeat) {
    // The target is fixed when the key is injected, not when the layer receives it, so raising
    // another window in between does not redirect the key. It is 0 when there are no windows.
    inject(KeyInput(InputKind::KeyDown, keyboardWindow(), key, modifiers, repeat));
}

void HeadlessBackend::keyUp(int key, unsigned modifiers) {
    inject(KeyInput(InputKind::KeyUp, keyboardWindow(), key, modifiers, false));
}

void HeadlessBackend::key(int key, unsigned modifiers) {
    keyDown(key, modifiers);
    keyUp(key, modifiers);
}

void HeadlessBackend::text(const std::string& utf8) {
    inject(TextInput(keyboardWindow(), utf8));
}

// The host changes the window at once and reports it; the report is what the layer sees.
void HeadlessBackend::resize(NativeWindow window, int width, int height) {
    // The pixels keep their old size until the next present() or moveWindow(); until then screen()
    // draws the smaller of the two sizes.
    if (WindowRecord* found = find(window)) {
        found->width = width;
        found->height = height;
    }
    inject(ResizedInput(window, width, height));
}

void HeadlessBackend::moveTo(NativeWindow window, int x, int y) {
    if (WindowRecord* found = find(window)) {
        found->x = x;
        found->y = y;
    }
    // The event goes out for an unknown id too; only the change to the record is skipped.
    inject(MovedInput(window, x, y));
}

void HeadlessBackend::minimise(NativeWindow window) {
    if (WindowRecord* found = find(window))
        found->minimised = true;
    inject(WindowInput(InputKind::Minimised, window));
}

void HeadlessBackend::restore(NativeWindow window) {
    if (WindowRecord* found = find(window))
        found->minimised = false;
    inject(WindowInput(InputKind::Restored, window));
}

void HeadlessBackend::requestClose(NativeWindow window) {
    // This only asks: the record stays until destroyWindow() is called, and closeRequests() does
    // not count it.
    inject(WindowInput(InputKind::CloseRequested, window));
}

void HeadlessBackend::expose(NativeWindow window) {
    inject(WindowInput(InputKind::Exposed, window));
}

} // namespace platform
