/*
 * Drives and observes an X display over two separate routes. Input goes out as xdotool commands
 * given to a shell, while windows, focus and pixels are read through one Xlib connection opened by
 * the constructor. The readers return an empty result when that connection failed to open, so
 * polling needs no check first. The waiting methods take readings with short sleeps between them
 * until their condition holds or a deadline passes. Apart from waitForFocus, they hand back what
 * they last saw, so the caller must judge it again.
 */
#include "tests/support/x11/x_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x11/x_close.h"

#include <thread>

namespace testing_support {

using namespace std::chrono_literals;
using x_display::Clock;
using x_display::Screenshot;

// Owns the Xlib connection, and being defined here keeps Xlib's headers and macros out of
// x_desktop.h. `x` stays null when the display could not be opened.
struct RealDesktop::Connection {
    explicit Connection(const std::string& display) : x(XOpenDisplay(display.c_str())) {}
    ~Connection() {
        if (x)
            XCloseDisplay(x);
    }
    Display* x;
};

namespace {

// Xlib's default answer to an error ends the process; a window may go between our asking for
// the list of windows and asking about one of them, which is no error of the test's.
int ignoreError(Display*, XErrorEvent*) {
    // Xlib ignores this value. A failed request shows only in its own call's result, such as the
    // zero from XGetWindowAttributes, so callers have to test that.
    return 0;
}

// Gives an empty string both for a window without a name and for one already gone. The name is
// Xlib's memory, so it is copied before XFree.
std::string titleOf(Display* x, Window window) {
    char* name = nullptr;
    if (!XFetchName(x, window, &name) || name == nullptr)
        return {};
    std::string title = name;
    XFree(name);
    return title;
}

// The channel of a pixel given its mask, as 8 bits.
unsigned channel(unsigned long pixel, unsigned long mask) {
    // A zero mask would keep the loop below running for ever and then divide by zero.
    if (mask == 0)
        return 0;
    // Mask 0xF800 is shifted by 11 and becomes 0x1F; pixel 0x8000 then gives 16, and 16 * 255 / 31
    // is 131.
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    const unsigned long value = (pixel >> shift) & mask;
    return static_cast<unsigned>(value * 255 / mask);
}

} // namespace

// The connection is opened from display_, not from the parameter, which has been moved from by
// then. This relies on display_ being declared before x_.
RealDesktop::RealDesktop(std::string display)
    : display_(std::move(display)), x_(std::make_unique<Connection>(display_)) {
    // The handler belongs to the whole process: it covers other connections too and stays after
    // this object is gone.
    XSetErrorHandler(ignoreError);
}

RealDesktop::~RealDesktop() = default;

bool RealDesktop::connected() const {
    return x_->x != nullptr;
}

// The arguments reach the shell as they stand, so free text has to pass through quoted() first.
// Error output is dropped.
std::string RealDesktop::xdotool(const std::string& arguments) const {
    return x_display::output("DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null");
}

std::string RealDesktop::quoted(const std::string& text) {
    std::string shell = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and reopens it: it's becomes 'it'\''s'.
    for (const char c : text)
        shell += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return shell + "'";
}

namespace {

std::string mouseAt(int x, int y) {
    return "mousemove " + std::to_string(x) + " " + std::to_string(y);
}

} // namespace

void RealDesktop::click(int x, int y) const {
    xdotool(mouseAt(x, y) + " click 1");
}

void RealDesktop::doubleClick(int x, int y) const {
    xdotool(mouseAt(x, y) + " click --repeat 2 --delay 60 1");
}

// The button stays down until release(), which may be at another point; that is how a press is let
// go off its target.
void RealDesktop::press(int x, int y) const {
    xdotool(mouseAt(x, y) + " mousedown 1");
}

void RealDesktop::release(int x, int y) const {
    xdotool(mouseAt(x, y) + " mouseup 1");
}

void RealDesktop::moveTo(int x, int y) const {
    xdotool(mouseAt(x, y));
}

void RealDesktop::key(const std::string& keys) const {
    xdotool("key " + keys);
}

void RealDesktop::type(const std::string& text) const {
    xdotool("type --delay 20 " + quoted(text));
}

std::vector<ShownWindow> RealDesktop::shownWindows() const {
    std::vector<ShownWindow> shown;
    Display* x = x_->x;
    if (!x)
        return shown;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The server lists children from bottom to top, which gives shownWindows() its order.
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window may vanish after the list was made; it is then skipped like an unmapped one.
        if (!XGetWindowAttributes(x, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        shown.push_back({children[i], titleOf(x, children[i]), attributes.x, attributes.y,
                         attributes.width, attributes.height});
    }
    if (children)
        XFree(children);
    return shown;
}

std::optional<ShownWindow> RealDesktop::findWindow(const std::string& title,
                                                   std::chrono::milliseconds limit) const {
    // Serves both as the condition to wait for and to pick from the final list, so a timeout gives
    // nothing. With duplicate titles the lowest in the stack wins.
    const auto named = [&](const std::vector<ShownWindow>& windows) -> std::optional<ShownWindow> {
        for (const ShownWindow& window : windows)
            if (window.title == title)
                return window;
        return std::nullopt;
    };
    return named(
        waitForWindows([&](const auto& windows) { return named(windows).has_value(); }, limit));
}

std::vector<ShownWindow>
RealDesktop::waitForWindows(const std::function<bool(const std::vector<ShownWindow>&)>& ready,
                            std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    // One reading is made before the clock is looked at, so even a zero limit gives a real answer.
    std::vector<ShownWindow> windows = shownWindows();
    while (!ready(windows) && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        windows = shownWindows();
    }
    return windows;
}

unsigned long RealDesktop::focusedWindow() const {
    if (!x_->x)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x_->x, &focus, &revert);
    // PointerRoot means the keyboard follows the pointer and no single window holds it, so it
    // counts as none.
    return focus == PointerRoot ? 0 : focus;
}

bool RealDesktop::waitForFocus(unsigned long window, std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    while (focusedWindow() != window) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

Screenshot RealDesktop::screenshot() const {
    Display* x = x_->x;
    if (!x)
        return {};
    const int width = DisplayWidth(x, DefaultScreen(x));
    const int height = DisplayHeight(x, DefaultScreen(x));
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    // The cast comes first so that the product is computed in size_t rather than int.
    std::string rgb(static_cast<std::size_t>(width) * height * 3, '\0');
    // The usual 24-bit screen, read straight from its 32-bit words; anything else pixel by pixel.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                       image->red_mask == 0xFF0000 && image->green_mask == 0x00FF00 &&
                       image->blue_mask == 0x0000FF;
    std::size_t at = 0;
    for (int row = 0; row < height; ++row) {
        // Rows may be padded, so each start is found from bytes_per_line, not from the width.
        const auto* words = reinterpret_cast<const unsigned char*>(image->data) +
                            static_cast<std::size_t>(row) * image->bytes_per_line;
        for (int column = 0; column < width; ++column, words += 4) {
            if (plain) {
                // Pixel 0x00112233 lies in memory as 33 22 11 00, so bytes 2, 1, 0 give red 11,
                // green 22, blue 33.
                rgb[at++] = static_cast<char>(words[2]);
                rgb[at++] = static_cast<char>(words[1]);
                rgb[at++] = static_cast<char>(words[0]);
                continue;
            }
            const unsigned long pixel = XGetPixel(image, column, row);
            rgb[at++] = static_cast<char>(channel(pixel, image->red_mask));
            rgb[at++] = static_cast<char>(channel(pixel, image->green_mask));
            rgb[at++] = static_cast<char>(channel(pixel, image->blue_mask));
        }
    }
    // Frees the pixel data along with the image, so it must follow the last read.
    XDestroyImage(image);
    return {width, height, std::move(rgb)};
}

Screenshot RealDesktop::waitForScreen(const std::function<bool(const Screenshot&)>& ready,
                                      std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    Screenshot shot = screenshot();
    // `ready` is never given an invalid screenshot; a failed grab is simply tried again.
    while (!(shot.valid() && ready(shot)) && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        shot = screenshot();
    }
    return shot;
}

Screenshot RealDesktop::waitForStillScreen(std::chrono::milliseconds still,
                                           std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    Screenshot shot = screenshot();
    auto unchangedSince = Clock::now();
    // Each change restarts the count: with `still` at 100 ms and a change seen at 80 ms, the
    // return comes at about 180 ms. A screen that keeps changing is given back as it is at the
    // limit.
    while (Clock::now() - unchangedSince < still && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        Screenshot next = screenshot();
        if (!(next == shot)) {
            shot = std::move(next);
            unchangedSince = Clock::now();
        }
    }
    return shot;
}

// Looks once, without waiting, and returns false if no shown window has the title.
bool RealDesktop::askToClose(const std::string& title) const {
    for (const ShownWindow& window : shownWindows())
        if (window.title == title)
            return AskXWindowToClose(display_, window.id);
    return false;
}

} // namespace testing_support
