// The selection owner's thread's wait on its X connection and its wake-up pipe, on an Xvfb of
// the test's own: it ends for an event that Xlib has already taken off the socket (which a wait
// on the socket alone sleeps past), for one that a request still in Xlib's buffer brings, for
// the pipe, and else when its time is up.
#include "platform/sdl/x_event_wait.h"

#include "tests/platform/sdl/x_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <ostream>
#include <unistd.h>

// After gtest's headers, whose None is not Xlib's.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::sdl {

// The end's name in a failure's message.
void PrintTo(XWaitEnd end, std::ostream* out) {
    constexpr const char* kNames[] = {"Events", "Woken", "TimedOut", "Failed"};
    *out << kNames[static_cast<int>(end)];
}

} // namespace platform::sdl

namespace {

using platform::sdl::WaitForXEvents;
using platform::sdl::XWaitEnd;

// Long enough that a wait that misses what is there ends by its time, and says so.
constexpr int kWaitMs = 5000;

struct Closer {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

class XEventWaitTest : public testing::Test {
  protected:
    void SetUp() override {
        server_ = x_display::XServer::start(64, 64);
        ASSERT_TRUE(server_) << "Xvfb did not start";
        ASSERT_EQ(::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK), 0);
    }
    void TearDown() override {
        for (const int end : pipe_)
            if (end >= 0)
                ::close(end);
    }

    std::unique_ptr<x_display::XServer> server_;
    int pipe_[2] = {-1, -1};
};

// A window of the connection's own whose property changes it hears of.
Window Listening(Display* display) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    XSync(display, False);
    return window;
}

void Change(Display* display, Window window) {
    const unsigned char byte = 1;
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, &byte, 1);
}

TEST_F(XEventWaitTest, EndsForWhatIsThereWhereverItLiesAndElseWhenItsTimeIsUp) {
    struct Case {
        const char* what;
        // What the connection and the pipe hold before the wait.
        void (*before)(Display* display, Window window, int pipeIn);
        // Whether Xlib has already taken an event off the socket when the wait begins.
        bool queued;
        int timeoutMs;
        XWaitEnd end;
    } cases[] = {
        {"an event Xlib has already read",
         [](Display* display, Window window, int) {
             Change(display, window);
             // The round trip takes in the event that came before its answer.
             XSync(display, False);
         },
         true, kWaitMs, XWaitEnd::Events},
        {"an event that a request still in Xlib's buffer brings",
         [](Display* display, Window window, int) { Change(display, window); }, false, kWaitMs,
         XWaitEnd::Events},
        {"the pipe written to",
         [](Display*, Window, int pipeIn) {
             const char byte = 1;
             ASSERT_EQ(::write(pipeIn, &byte, 1), 1);
         },
         false, kWaitMs, XWaitEnd::Woken},
        {"nothing", [](Display*, Window, int) {}, false, 50, XWaitEnd::TimedOut},
    };
    for (const Case& asked : cases) {
        SCOPED_TRACE(asked.what);
        const std::unique_ptr<Display, Closer> display(XOpenDisplay(server_->display().c_str()));
        ASSERT_TRUE(display) << "no connection to " << server_->display();
        const Window window = Listening(display.get());
        asked.before(display.get(), window, pipe_[1]);
        ASSERT_EQ(XQLength(display.get()) > 0, asked.queued);
        EXPECT_EQ(WaitForXEvents(display.get(), pipe_[0], asked.timeoutMs), asked.end);
        XEvent event;
        EXPECT_EQ(XCheckTypedWindowEvent(display.get(), window, PropertyNotify, &event),
                  asked.end == XWaitEnd::Events)
            << "the event is not left for XNextEvent";
        char drained;
        while (::read(pipe_[0], &drained, 1) > 0) {
        }
    }
}

} // namespace
