/*
 * Runs the built viewer as a child process on an X server and works it from outside, sending input
 * through xdotool and reading windows, focus and pixels back over an Xlib connection. The fixture
 * starts the server, connects to it and writes its documents before a viewer is started. The waits
 * poll until a condition holds or a limit passes and hand back the last state seen, which the
 * caller then judges. What the client should show is painted in the test process from known text
 * and compared with a screenshot pixel by pixel.
 */
#include "tests/support/real_viewer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "glyphs/glyphstore.h"
#include "platform/controls/button_paint.h"
#include "platform/core/metrics.h"
#include "platform/nonclient/menu_painting.h"
#include "platform/resources/resources.h"
#include "tests/support/built_program.h"
#include "tests/support/painted_text.h"
#include "tests/support/x_close.h"

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

using namespace std::chrono_literals;
using x_display::Clock;
using x_display::Screenshot;

RealViewer::RealViewer(const std::string& program, const std::string& display,
                       const std::filesystem::path& directory, const std::filesystem::path& home)
    : log_((logDir_.path() / "stderr").string()) {
    pid_ = ::fork();
    // The parent goes back to the test here, also when the fork failed and pid_ is -1. The rest
    // runs in the child, which leaves through execl or _exit and so does none of the test's own
    // cleanup.
    if (pid_ != 0)
        return;
    // It goes when the test goes, however the test ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A file and not a pipe, so that a talkative viewer cannot block on a reader that is not
    // reading, and said() can look at any time.
    const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(log, STDERR_FILENO);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("VANTREL_BACKEND");
    // The tests judge the viewer in its own pixels, whatever scale the developer's desktop asks
    // for; a test that wants a scale sets VANTREL_SCALE.
    ::unsetenv("GDK_SCALE");
    // Exit code 126 means that the folder could not be entered, 127 that the program could not be
    // run, so a failed start shows up in waitForExit like any other ending.
    if (::chdir(directory.c_str()) != 0)
        ::_exit(126);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

RealViewer::~RealViewer() {
    // Once status_ is set the child has been reaped and its pid may belong to another process, so
    // it must not be signalled. Otherwise the wait after the kill keeps a zombie from staying
    // behind.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool RealViewer::alive() {
    if (status_)
        return false;
    int status = 0;
    // WNOHANG gives 0 while the child runs. A successful call reaps it, and its status can be had
    // just once, which is why it is stored in status_ for the other methods.
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return true;
    status_ = status;
    return false;
}

std::optional<int> RealViewer::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // The child is asked before the clock, so even a limit of 0 notices a viewer that has already
    // ended.
    while (alive() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (!status_)
        return std::nullopt;
    // A death by signal is told apart as a shell does it: SIGKILL, 9, gives 137.
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

std::string RealViewer::howItEnded() const {
    // This reads the stored status and does not ask the system, so alive() or waitForExit() has to
    // have noticed the ending first.
    if (!status_)
        return "still running";
    if (WIFEXITED(*status_))
        return "exit code " + std::to_string(WEXITSTATUS(*status_));
    return "killed by signal " + std::to_string(WTERMSIG(*status_));
}

std::string RealViewer::said() const {
    // Read afresh from the start at each call; while the viewer runs this is what it has written
    // so far.
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RealViewer::threads() const {
    if (status_)
        return 0;
    // The kernel lists the count as "Threads:", a tab and the number; stoi skips the tab after
    // those 8 characters. When the process or the line is not there, the answer is 0.
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

// Owns the Xlib connection. A display that cannot be opened leaves x null, which connected()
// reports and the methods that use x check before calling Xlib.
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
    return 0;
}

std::string titleOf(Display* x, Window window) {
    char* name = nullptr;
    // A window without a name, or one that has just gone, gives an empty title. Xlib allocates the
    // name, so it is copied and freed with XFree.
    if (!XFetchName(x, window, &name) || name == nullptr)
        return {};
    std::string title = name;
    XFree(name);
    return title;
}

// The channel of a pixel given its mask, as 8 bits.
unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    // The mask is moved down to bit 0 and its value stretched to 255. For the five red bits of
    // 0xF800 the shift is 11 and the mask becomes 31, so 31 gives 255 and 16 gives 131.
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    const unsigned long value = (pixel >> shift) & mask;
    return static_cast<unsigned>(value * 255 / mask);
}

} // namespace

RealDesktop::RealDesktop(std::string display)
    : display_(std::move(display)), x_(std::make_unique<Connection>(display_)) {
    // The handler belongs to the whole process, not to this connection, and stays in place after
    // this object is gone.
    XSetErrorHandler(ignoreError);
}

// Defaulted here because destroying the connection needs the full type of Connection, which the
// header only declares.
RealDesktop::~RealDesktop() = default;

bool RealDesktop::connected() const {
    return x_->x != nullptr;
}

std::string RealDesktop::xdotool(const std::string& arguments) const {
    // The arguments pass through a shell as they stand, so free text has to go through quoted()
    // first. What xdotool says on standard error is dropped, so a failed action shows only in what
    // the screen does next.
    return x_display::output("DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null");
}

std::string RealDesktop::quoted(const std::string& text) {
    // Inside single quotes a shell takes everything literally except the quote itself, which has
    // to close the string, stand escaped and open it again: it's becomes 'it'\''s'.
    std::string shell = "'";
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
    // Both clicks go in one xdotool call, 60 ms apart, so that the time to start a second process
    // cannot stretch the gap beyond a double click.
    xdotool(mouseAt(x, y) + " click --repeat 2 --delay 60 1");
}

void RealDesktop::press(int x, int y) const {
    // The button stays down after this until release() is called, so moves in between are a drag.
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
    // The windows are the root's direct children, from the bottom of the stack to the top. Their
    // positions are relative to the root and so are screen coordinates, which holds as long as no
    // window manager puts frames around them.
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window that went after the list was made fails here and is left out, as is one that is
        // not mapped.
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
    const auto named = [&](const std::vector<ShownWindow>& windows) -> std::optional<ShownWindow> {
        for (const ShownWindow& window : windows)
            if (window.title == title)
                return window;
        return std::nullopt;
    };
    // The last list is searched once more, so a wait that ran out gives nothing, while a window
    // found in time is returned with the position it had then.
    return named(
        waitForWindows([&](const auto& windows) { return named(windows).has_value(); }, limit));
}

std::vector<ShownWindow>
RealDesktop::waitForWindows(const std::function<bool(const std::vector<ShownWindow>&)>& ready,
                            std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    // The list is taken once before the clock is looked at, and the last one is returned whether
    // or not it was ready. A caller has to test it again to know which.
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
    // PointerRoot is a mode in which keys go to the window under the pointer, not a window, so it
    // counts as none.
    return focus == PointerRoot ? 0 : focus;
}

bool RealDesktop::waitForFocus(unsigned long window, std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    // The focus must be on this very window; a child of it that holds the focus does not count.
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
    // An image of the root takes in the visible parts of the windows on it, so this is the whole
    // screen as a user sees it.
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::string rgb(static_cast<std::size_t>(width) * height * 3, '\0');
    // The usual 24-bit screen, read straight from its 32-bit words; anything else pixel by pixel.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                       image->red_mask == 0xFF0000 && image->green_mask == 0x00FF00 &&
                       image->blue_mask == 0x0000FF;
    std::size_t at = 0;
    for (int row = 0; row < height; ++row) {
        // Rows may be padded, so each one starts from bytes_per_line and not from where the last
        // one ended.
        const auto* words = reinterpret_cast<const unsigned char*>(image->data) +
                            static_cast<std::size_t>(row) * image->bytes_per_line;
        for (int column = 0; column < width; ++column, words += 4) {
            if (plain) {
                // In a little-endian word 0x00RRGGBB the bytes lie blue, green, red, so red is the
                // third.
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
    // This frees the pixels along with the image, so nothing may read words after it.
    XDestroyImage(image);
    return {width, height, std::move(rgb)};
}

Screenshot RealDesktop::waitForScreen(const std::function<bool(const Screenshot&)>& ready,
                                      std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    Screenshot shot = screenshot();
    // An invalid screenshot is not given to ready, but it can still be what is returned when the
    // limit passes.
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
    // Each change starts the count again: with a still time of 100 ms, a change seen at 80 ms puts
    // the earliest end at 180. At the limit the last picture is returned although the screen may
    // still be moving.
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

bool RealDesktop::askToClose(const std::string& title) const {
    // The first window of that title is asked; false when there is none.
    for (const ShownWindow& window : shownWindows())
        if (window.title == title)
            return AskXWindowToClose(display_, window.id);
    return false;
}

// ---- What the client shows -------------------------------------------------------------

ClientLayout LayoutIn(const ShownWindow& main, const program_testing::KnownText& text) {
    ClientLayout layout{main.x, main.y + platform::kMenuBarHeight, main.width,
                        main.height - platform::kMenuBarHeight};
    // Only whole lines count: a height of 400 holds 22, and the 4 pixels left stay blank.
    layout.rows = layout.height / 18;
    const auto layOut = [&] {
        // At most 64 characters go on a line, however wide the window: 1100 pixels would hold 68
        // but give 64.
        layout.charsPerLine = std::min(layout.width / 16, 64);
        layout.entries = text.entries(layout.charsPerLine);
    };
    layOut();
    // Whether a bar is needed depends on the wrapping, and the bar takes width from the text, so
    // the text is laid out at full width first and again beside the bar. With 640 pixels and a bar
    // of 16, say, 40 characters a line become 39.
    if (layout.scrolls()) {
        layout.width -= platform::kScrollBarWidth;
        layOut();
    }
    return layout;
}

std::vector<std::uint32_t> Painted(const program_testing::KnownText& text,
                                   const ClientLayout& layout, int top) {
    const std::vector<std::string> all = text.screenLines(layout.charsPerLine);
    std::vector<std::string> shown;
    // Lines beyond the end of the text are left out, and PaintedLines leaves their place white.
    for (int n = top; n < top + layout.rows && n < static_cast<int>(all.size()); ++n)
        shown.push_back(all[static_cast<std::size_t>(n)]);
    return PaintedLines(shown, layout.width, layout.height);
}

bool Shows(const Screenshot& shot, const ClientLayout& layout,
           const std::vector<std::uint32_t>& expected) {
    // An exact comparison that stops at the first difference, cheap enough to repeat while
    // waiting. The expected pixels must have been painted for this same layout, as its width is
    // used to index them.
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            if (shot.at(layout.left + x, layout.top + y) !=
                expected[static_cast<std::size_t>(y) * layout.width + x])
                return false;
    return true;
}

std::string DifferenceOnScreen(const Screenshot& shot, const ClientLayout& layout,
                               const std::vector<std::uint32_t>& expected) {
    // The client is cut out of the screenshot first, so the coordinates in the message count from
    // the client's corner and not the screen's.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(expected.size());
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            pixels.push_back(shot.at(layout.left + x, layout.top + y));
    return FirstDifference(expected, pixels, layout.width, layout.height);
}

// ---- A test of the viewer in a real window ---------------------------------------------

namespace {

constexpr int IDD_CONTINUE = 101;
constexpr std::uint32_t kDialogFrameFill = 0x000080;
constexpr int kPopupLineHeight = 18;

// Text lines of a number and up to 99 hanzi, so that at any width some lines fill their screen
// lines exactly and many wrap. `seed` shifts the hanzi, so that each document looks its own.
program_testing::KnownText Book(int lines, int seed) {
    program_testing::KnownText book;
    for (int n = 0; n < lines; ++n) {
        program_testing::Characters line = program_testing::Letters(std::to_string(n) + " ");
        for (int k = 0; k < (n * 37 + seed) % 100; ++k)
            line.push_back(program_testing::Hanzi(seed * 1000 + n * 100 + k));
        book.line(line);
    }
    return book;
}

bool framed(const Screenshot& shot, const ShownWindow& box) {
    // A window is mapped before it is painted; this pixel inside its corner tells that the frame
    // has been drawn.
    return shot.at(box.x + 2, box.y + 2) == kDialogFrameFill;
}

// A line of the popup is lit across, its margin left of the text included.
bool lineLit(const Screenshot& shot, const ShownWindow& popup, int line) {
    return shot.at(popup.x + 2, popup.y + 2 + kPopupLineHeight * line) == platform::kMenuHighlight;
}

} // namespace

RealWindowTest::RealWindowTest()
    : novel{"novel.gb", Book(160, 0)}, poem{"poem.gb", Book(12, 3)}, chapter{"one.gb",
                                                                             Book(40, 7)} {}

RealWindowTest::~RealWindowTest() = default;

void RealWindowTest::SetUp() {
    server_ = x_display::XServer::start();
    ASSERT_TRUE(server_) << "Xvfb did not start";
    desktop_ = std::make_unique<RealDesktop>(server_->display());
    ASSERT_TRUE(desktop_->connected()) << "cannot reach " << server_->display();
    // Loaded into the test process as well, since the expected pixels are painted here from the
    // same glyphs.
    LoadGlyphStore(kProgramInstance);
    dir_.write(novel.name, novel.text.bytes());
    dir_.write(poem.name, poem.text.bytes());
    std::filesystem::create_directory(dir_.path() / "chapters");
    dir_.write("chapters/" + chapter.name, chapter.text.bytes());
}

std::filesystem::path RealWindowTest::viewerProgram() {
    return BUILT_PROGRAM("vantrel");
}

void RealWindowTest::start(const std::string& subfolder) {
    // The old viewer is killed and reaped before the new one starts. Assigning alone would start
    // the new one first and have both on the screen for a moment.
    viewer_.reset();
    viewer_ = std::make_unique<RealViewer>(viewerProgram().string(), server_->display(),
                                           dir_.path() / subfolder, dir_.path());
}

void RealWindowTest::startThrough(const std::string& program) {
    viewer_.reset();
    viewer_ = std::make_unique<RealViewer>(program, server_->display(), dir_.path(), dir_.path());
}

bool RealWindowTest::hasKeyboard(const ShownWindow& window) {
    // Keys from xdotool go to whichever window has the focus, so a test that types too early would
    // reach the wrong window or none.
    const bool focused = desktop().waitForFocus(window.id, kPatience);
    EXPECT_TRUE(focused) << "window " << window.id << " \"" << window.title
                         << "\" never has the keyboard";
    return focused;
}

Screenshot RealWindowTest::waitUntil(const std::function<bool(const Screenshot&)>& seen) {
    return desktop().waitForScreen(seen, kPatience);
}

std::optional<ShownWindow> RealWindowTest::waitForTheBox() {
    // The box is waited for in three steps: a window of its size, its painted frame, then the
    // keyboard. A missing frame is reported but does not stop the test; a missing window or
    // keyboard gives nothing.
    const auto box = aboutBox_.among(desktop().waitForWindows(
        [&](const auto& windows) { return aboutBox_.among(windows).has_value(); }, kPatience));
    if (!box)
        return std::nullopt;
    const Screenshot shown = waitUntil([&](const Screenshot& shot) { return framed(shot, *box); });
    EXPECT_TRUE(framed(shown, *box)) << "the box has no frame";
    if (!hasKeyboard(*box))
        return std::nullopt;
    return box;
}

std::optional<ShownWindow> RealWindowTest::continuePastTheStartupBox(bool byMouse) {
    const auto box = waitForTheBox();
    // The main window must not be there yet, so exactly one window may be shown.
    if (!box || desktop().shownWindows().size() != 1) {
        ADD_FAILURE() << "the startup box is not shown alone\n" << viewer().said();
        return std::nullopt;
    }
    if (!pressContinue(*box, byMouse))
        return std::nullopt;
    const auto main = desktop().findWindow("Vantrel", kPatience);
    EXPECT_TRUE(main) << "no main window after Continue\n" << viewer().said();
    return main;
}

bool RealWindowTest::pressContinue(const ShownWindow& box, bool byMouse) {
    if (byMouse) {
        const auto button = aboutBox_.control(box, IDD_CONTINUE).centre();
        desktop().click(button.x, button.y);
    } else {
        // Return presses the default button, which is Continue, so no focus has to be moved.
        desktop().key("Return");
    }
    const auto after = desktop().waitForWindows(
        [&](const auto& windows) { return !aboutBox_.among(windows); }, kPatience);
    EXPECT_FALSE(aboutBox_.among(after)) << "the box stays after Continue\n" << viewer().said();
    return !aboutBox_.among(after);
}

void RealWindowTest::escapeKeepsTheBox(const ShownWindow& box) {
    // Continue is the default button, its face inside a border of two pixels: pushed in, the
    // face's top line is in shadow instead of lit.
    const auto button = aboutBox_.control(box, IDD_CONTINUE);
    // The point is the middle of the face's top line, two pixels below the button's edge.
    const auto pushed = [&](const Screenshot& shot) {
        return shot.at(button.x + button.width / 2, button.y + 2) == platform::kButtonShadow;
    };
    desktop().key("Escape");
    // The press comes after the Escape, so the button it pushes in is still the box's.
    desktop().press(button.centre().x, button.centre().y);
    EXPECT_TRUE(pushed(waitUntil(pushed))) << "the box is gone after Escape";
    // Letting go near the box's lower left corner, off the button, takes the press back, so the
    // box is still there for the caller.
    desktop().release(box.x + 10, box.y + box.height - 10);
    EXPECT_FALSE(pushed(waitUntil([&](const Screenshot& shot) { return !pushed(shot); })))
        << "Continue stays pushed in when let go off it";
    EXPECT_TRUE(aboutBox_.among(desktop().shownWindows())) << "the box goes without Continue";
}

std::optional<ShownWindow> RealWindowTest::popup(const std::vector<ShownWindow>& windows) const {
    // Neither the main window nor a dialog.
    for (const ShownWindow& window : windows)
        if (window.title != "Vantrel" && !openDialog_.isShownAs(window) &&
            !aboutBox_.isShownAs(window))
            return window;
    return std::nullopt;
}

void RealWindowTest::waitForThePopupToGo() {
    const auto after =
        desktop().waitForWindows([&](const auto& windows) { return !popup(windows); }, kPatience);
    EXPECT_FALSE(popup(after)) << "the File popup stays\n" << viewer().said();
}

bool RealWindowTest::fileLit(const Screenshot& shot, const ShownWindow& main) {
    return shot.at(main.x + 2, main.y + 2) == platform::kMenuHighlight;
}

void RealWindowTest::chooseFromFile(const ShownWindow& main, int line, bool byMouse) {
    // The assertions here leave only this function; a caller goes on and has to notice by itself
    // that nothing was chosen.
    ASSERT_TRUE(hasKeyboard(main));
    if (byMouse) {
        desktop().click(main.x + 10, main.y + platform::kMenuBarHeight / 2);
    } else {
        desktop().key("F10");
        // Each key waits until the one before it shows on the screen, so that none is sent to a
        // menu that is not ready for it.
        const Screenshot lit =
            waitUntil([&](const Screenshot& shot) { return fileLit(shot, main); });
        ASSERT_TRUE(fileLit(lit, main)) << "F10 does not light File";
        desktop().key("Down");
    }
    const auto file = popup(desktop().waitForWindows(
        [&](const auto& windows) { return popup(windows).has_value(); }, kPatience));
    ASSERT_TRUE(file) << "no File popup\n" << viewer().said();
    ASSERT_TRUE(hasKeyboard(*file));
    if (byMouse) {
        desktop().click(file->x + 20, file->y + 10 + kPopupLineHeight * line);
    } else {
        for (int lit = 0; lit <= line; ++lit) {
            if (lit > 0)
                desktop().key("Down");
            const Screenshot shown =
                waitUntil([&](const Screenshot& shot) { return lineLit(shot, *file, lit); });
            ASSERT_TRUE(lineLit(shown, *file, lit)) << "line " << lit << " of File is not lit";
        }
        desktop().key("Return");
    }
    waitForThePopupToGo();
}

std::optional<ShownWindow> RealWindowTest::chooseAbout(const ShownWindow& main, bool byMouse) {
    if (!hasKeyboard(main))
        return std::nullopt;
    if (byMouse) {
        desktop().click(main.x + main.width - 20, main.y + platform::kMenuBarHeight / 2);
    } else {
        desktop().key("F10");
        // The result is not judged here; if File does not light up, the missing box below is what
        // fails.
        waitUntil([&](const Screenshot& shot) { return fileLit(shot, main); });
        desktop().key("Right Right Return"); // past Edit to About
    }
    const auto box = waitForTheBox();
    EXPECT_TRUE(box) << "About shows no box\n" << viewer().said();
    return box;
}

std::optional<ShownWindow> RealWindowTest::chooseOpen(const ShownWindow& main, bool byMouse) {
    // If the menu could not be worked, this has already reported it, and the dialog that does not
    // come ends the call with nothing.
    chooseFromFile(main, 0, byMouse);
    const auto dialog = openDialog_.among(desktop().waitForWindows(
        [&](const auto& windows) { return openDialog_.among(windows).has_value(); }, kPatience));
    if (!dialog) {
        ADD_FAILURE() << "Open shows no dialog\n" << viewer().said();
        return std::nullopt;
    }
    if (!hasKeyboard(*dialog))
        return std::nullopt;
    return dialog;
}

bool RealWindowTest::waitForTheDialogToGo(const std::string& what) {
    const auto after = desktop().waitForWindows(
        [&](const auto& windows) { return !openDialog_.among(windows); }, kPatience);
    EXPECT_FALSE(openDialog_.among(after)) << what << "\n" << viewer().said();
    return !openDialog_.among(after);
}

bool RealWindowTest::open(const ShownWindow& main, const ViewerDocument& document, bool byMouse) {
    if (!chooseOpen(main, byMouse))
        return false;
    // No control is chosen first, so the name goes wherever the dialog puts the focus when it
    // opens.
    desktop().type(document.name);
    desktop().key("Return");
    return waitForTheDialogToGo(document.name + " does not open");
}

void RealWindowTest::expectText(const ShownWindow& main, const ViewerDocument& document, int top) {
    const ClientLayout layout = LayoutIn(main, document.text);
    const auto expected = Painted(document.text, layout, top);
    // The wait ends early once the client matches. The last screenshot is then compared again for
    // the message, so a failure names the pixel that is wrong instead of only saying that time ran
    // out.
    const Screenshot shown =
        waitUntil([&](const Screenshot& shot) { return Shows(shot, layout, expected); });
    EXPECT_EQ(DifferenceOnScreen(shown, layout, expected), "")
        << document.name << " from screen line " << top << " is not shown";
}

void RealWindowTest::expectOpened(const ShownWindow& main, const std::string& name) {
    // An empty name stands for an Open that was cancelled, after which the client must be white.
    if (name.empty())
        return expectBlank(main, "a cancelled Open shows something");
    for (const ViewerDocument* document : {&novel, &poem, &chapter})
        if (document->name == name)
            return expectText(main, *document, 0);
    ADD_FAILURE() << "no document " << name;
}

void RealWindowTest::expectBlank(const ShownWindow& main, const std::string& what) {
    ClientLayout layout = LayoutIn(main, program_testing::KnownText());
    // The strip at the right where a scroll bar may stand is left out of the comparison.
    layout.width -= platform::kScrollBarWidth;
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(layout.width) * layout.height,
                                           kPaper);
    const Screenshot shown =
        waitUntil([&](const Screenshot& shot) { return Shows(shot, layout, white); });
    EXPECT_EQ(DifferenceOnScreen(shown, layout, white), "") << what;
}

void RealWindowTest::closeAndExpectExitZero() {
    // A viewer that has already ended is reported with how it ended and what it said, before the
    // wait for its window can hide that.
    ASSERT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
    // A popup or dialog on its way out is given time to go, so that the request to close reaches a
    // main window with nothing in front of it.
    const auto shown = desktop().waitForWindows(
        [](const auto& windows) { return windows.size() == 1; }, kPatience);
    ASSERT_EQ(shown.size(), 1u) << "more than the main window is shown";
    ASSERT_TRUE(desktop().askToClose("Vantrel"));
    EXPECT_EQ(viewer().waitForExit(kPatience), std::optional<int>(0))
        << viewer().howItEnded() << "\n"
        << viewer().said();
}

void RealWindowTest::loseTheDisplay() {
    // The test's own connection closes while the server still lives; Xlib ends the process when it
    // uses a connection that has been lost, and that would be the test and not the viewer.
    desktop_.reset();
    server_->kill();
}

} // namespace testing_support
