// The small interface between the windowing layer and a real display, in the manner of SDL's
// video drivers. Every top-level window of the layer (the main window, each dialog, each open
// menu popup) is one native window. The layer decides what every pixel is; a backend only shows
// the layer's pixels and reports input.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using NativeWindow = std::uint32_t; // 0 is no window

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

// A native window's pixels, 0x00RRGGBB, rows top-down, `width` pixels a row.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

enum class NativeWindowKind {
    Main,   // resizable, with the host's frame and caption
    Dialog, // borderless, modal for its owner
    Popup,  // borderless menu popup, kept off the task bar
};

struct NativeWindowRequest {
    NativeWindowKind kind = NativeWindowKind::Main;
    std::string title;
    int x = 0, y = 0;          // screen position of the content's top-left corner
    int width = 0, height = 0; // size of the content, which is all the layer draws
    NativeWindow owner = 0;
};

// Key codes are the layer's virtual-key codes (VK_RETURN, VK_LEFT, 'A' ...), translated at the
// edge by the backend; text arrives separately, as UTF-8.
enum class InputKind {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel, // wheel > 0 away from the user
    KeyDown,
    KeyUp,
    Text,
    Resized, // the content of `window` is now width x height
    Moved,   // the content of `window` now stands at x, y on the screen
    Minimised,
    Restored,
    CloseRequested,
    Exposed,      // the backend lost the window's pixels; present them again
    FilesDropped, // files dragged from another program let go at x, y: their names in `files`
};

enum InputModifier : unsigned { ModShift = 1, ModControl = 2, ModAlt = 4 };

struct InputEvent {
    InputKind kind = InputKind::Exposed;
    NativeWindow window = 0;
    int x = 0, y = 0;               // mouse position in the window's content
    int button = 0;                 // 1 left, 2 middle, 3 right
    int wheel = 0;                  // notches
    int key = 0;                    // virtual-key code
    unsigned modifiers = 0;         // InputModifier bits
    bool repeat = false;            // a key held down
    int width = 0, height = 0;      // Resized
    std::string text;               // Text
    int clicks = 1;                 // MouseDown: 2 for the second press of a double click
    std::vector<std::string> files; // FilesDropped: the names, as the system gives them
};

class Backend {
  public:
    virtual ~Backend() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    virtual NativeWindow createWindow(const NativeWindowRequest& request) = 0;
    virtual void destroyWindow(NativeWindow window) = 0;
    virtual void showWindow(NativeWindow window, bool shown) = 0;
    virtual void moveWindow(NativeWindow window, int x, int y, int width, int height) = 0;
    // Raise above the others and give it the keyboard.
    virtual void raiseWindow(NativeWindow window) = 0;
    // 32 x 32 pixels, 0xAARRGGBB.
    virtual void setWindowIcon(NativeWindow window, const std::uint32_t* pixels) = 0;

    // Show `area` of the window's pixels (coordinates within the content).
    virtual void present(NativeWindow window, PixelView pixels, PixelRect area) = 0;

    // The next input event, waiting at most timeoutMs milliseconds (negative: without limit).
    // A wake ends the wait without an event. workBeside: threads the program runs beside the
    // loop are at work, and will wake it; a backend that plays a script waits for them rather
    // than playing its next step, so that every step finds the program idle.
    virtual std::optional<InputEvent> waitEvent(int timeoutMs, bool workBeside) = 0;
    // Safe from any thread: the wait under way, or else the next one, returns at once.
    virtual void wake() = 0;
    // Milliseconds on the clock that waitEvent's timeout runs on; the layer's timers use it.
    // A scripted backend may keep a clock of its own that moves only when a wait times out.
    virtual std::int64_t clockMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    virtual void beep() = 0;
    virtual std::string clipboardText() = 0;

    // The pointer's shape over the program's windows. A backend with no pointer ignores it.
    enum class Cursor { Arrow, IBeam, Wait };
    virtual void setCursor(Cursor) {}

    // How many screen pixels, across and down, show one of the layer's, and the largest scale
    // the screen allows (backend/display_scale.h).
    virtual int scale() const { return 1; }
    virtual int largestScale() const { return 1; }
    // Every window at `scale` (1 to largestScale()) from now on, the main window keeping its
    // place and size on the screen; returns what the windows became in the layer's pixels, as
    // the events for the layer to take in at once.
    virtual std::vector<InputEvent> setScale(int) { return {}; }
    // The window over the whole screen, or back where it was before; what it becomes comes as
    // events, as a change the host makes.
    virtual void setFullScreen(NativeWindow, bool) {}
    // The text becomes the clipboard's and the primary selection's: what was copied, offered to
    // either kind of paste.
    virtual void setClipboardText(std::string text) = 0;
};

} // namespace platform
