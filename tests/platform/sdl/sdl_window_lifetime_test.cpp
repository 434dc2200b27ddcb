// A native window lives as long as the backend: one that the layer destroys is hidden and kept
// for the next window of its kind, and only the backend's end destroys it. An X error that does
// no harm (about a window of ours that is gone, or a message to a window that is not there) is
// passed over, told only when VANTREL_DEBUG asks; any other X error, and the display's loss, end
// the program at once with 1 and one line.
#include "tests/platform/sdl/sdl_backend_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_file.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace sdl_testing;
using x_display::output;

// The X window of that title, found from outside as a window manager finds it; 0 if none.
unsigned long xWindowNamed(const std::string& title) {
    const std::string found = output("xdotool search --name '^" + title + "$' 2>/dev/null");
    return found.empty() ? 0 : std::stoul(found);
}

// "IsViewable", "IsUnMapped", or "gone", as the X server tells another client.
std::string mapStateOf(unsigned long window) {
    const std::string info = output("xwininfo -id " + std::to_string(window) + " 2>&1");
    if (info.find("No such window") != std::string::npos)
        return "gone";
    const auto state = info.find("Map State: ");
    if (state == std::string::npos)
        return "xwininfo said: " + info;
    return info.substr(state + 11, info.find('\n', state) - state - 11);
}

// What a process does with its own backend: its exit code and what it wrote on stderr. Run apart
// because an X error may end it, and because Xlib's handler is the whole process's.
struct Outcome {
    int exitCode = -1;
    std::string said;
};
Outcome runApart(const std::function<int()>& body) {
    testing_support::TempDir dir;
    const std::string log = (dir.path() / "stderr").string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        // The destructors of the statics belong to the test process (its Xvfb among them) and
        // must not run here; and an exit() of anyone's, Xlib's own answer among them, is none.
        std::atexit([] { ::_exit(2); });
        const int code = body();
        std::fflush(stderr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

NativeWindowRequest requestFor(NativeWindowKind kind, const std::string& title, int x, int y,
                               int width, int height, NativeWindow owner = 0) {
    NativeWindowRequest request;
    request.kind = kind;
    request.title = title;
    request.x = x;
    request.y = y;
    request.width = width;
    request.height = height;
    request.owner = owner;
    return request;
}

TEST_F(SdlBackendTest, ADestroyedWindowIsHiddenAndServesTheNextWindowOfItsKind) {
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel owner", {60, 60, 400, 300});
    const NativeWindow first =
        create(NativeWindowKind::Popup, "Vantrel first popup", {100, 100, 80, 60}, main);
    showAndWaitForExposure(main);
    showAndWaitForExposure(first);
    const unsigned long xFirst = xWindowNamed("Vantrel first popup");
    ASSERT_NE(xFirst, 0u);

    backend_->destroyWindow(first);
    pumpFor(100);
    EXPECT_EQ(mapStateOf(xFirst), "IsUnMapped") << "hidden, not destroyed";

    const NativeWindow dialog =
        create(NativeWindowKind::Dialog, "Vantrel dialog", {300, 200, 90, 70}, main);
    EXPECT_NE(dialog, first) << "a dialog does not take a popup's window";
    const NativeWindow second =
        create(NativeWindowKind::Popup, "Vantrel second popup", {200, 150, 50, 40}, main);
    EXPECT_EQ(xWindowNamed("Vantrel second popup"), xFirst) << "the popup's window serves again";
    const Picture picture(50, 40, popupColour);
    backend_->present(second, picture.view(), picture.all());
    showAndWaitForExposure(second);
    pumpFor(100);
    const Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, {200, 150, 50, 40}, popupColour), "")
        << "shown at the new window's place and size";

    backend_.reset();
    EXPECT_EQ(mapStateOf(xFirst), "gone") << "the backend's end destroys it";
}

// What a request of another client is sent about, in a process with a backend of its own.
enum class Target {
    OursGone,   // the X window of a window of ours, destroyed by that other client
    OursShown,  // the X window of a window of ours, still there
    OthersGone, // a window the other client made and destroyed itself
    NobodysId,  // an id no client of the display can have been given
};
// A request about the target, and so the X error it draws.
enum class Request {
    SendEvent,      // BadWindow; asks nothing back
    ChangeProperty, // BadWindow; asks nothing back
    GetProperty,    // BadWindow; its caller reads the answer
    GetGeometry,    // BadDrawable; its caller reads the answer
    FreePixmap,     // BadPixmap
};

struct NetCase {
    const char* what;
    Request request;
    Target target;
    bool passedOver;  // or else the program ends
    const char* said; // the start of the line that ends it: the error's text and the request
};
void PrintTo(const NetCase& net, std::ostream* out) {
    *out << net.what;
}

class XErrorNet : public SdlBackendTest, public ::testing::WithParamInterface<NetCase> {};

// The request, made by another client about the target.
void make(Request request, Display* other, unsigned long target) {
    switch (request) {
    case Request::SendEvent: {
        XEvent wakeUp{};
        wakeUp.xclient.type = ClientMessage;
        wakeUp.xclient.format = 32;
        XSendEvent(other, target, False, NoEventMask, &wakeUp);
        break;
    }
    case Request::ChangeProperty: {
        const unsigned char byte = 0;
        XChangeProperty(other, target, XA_STRING, XA_STRING, 8, PropModeReplace, &byte, 1);
        break;
    }
    case Request::GetProperty: {
        Atom type;
        int format;
        unsigned long items, left;
        unsigned char* data = nullptr;
        XGetWindowProperty(other, target, XA_STRING, 0, 1, False, AnyPropertyType, &type, &format,
                           &items, &left, &data);
        break;
    }
    case Request::GetGeometry: {
        Window root;
        int x, y;
        unsigned width, height, border, depth;
        XGetGeometry(other, target, &root, &x, &y, &width, &height, &border, &depth);
        break;
    }
    case Request::FreePixmap:
        XFreePixmap(other, target);
        break;
    }
}

// Each request is made three times, on a connection apart, as SDL's wake-ups come: an error that
// does no harm leaves stderr empty, or with VANTREL_DEBUG set says so once, however many come;
// any other ends the process at its first with exit code 1 and one line, which names it.
TEST_P(XErrorNet, PassesOverOnlyWhatDoesNoHarmAndEndsAtOnceOnAnyOther) {
    const NetCase& net = GetParam();
    backend_.reset();
    for (const bool debug : {false, true}) {
        const Outcome outcome = runApart([&net, debug] {
            if (debug)
                ::setenv("VANTREL_DEBUG", "1", 1);
            else
                ::unsetenv("VANTREL_DEBUG");
            auto backend = platform::CreateSdlBackend();
            if (!backend)
                return 3;
            const NativeWindow victim = backend->createWindow(
                requestFor(NativeWindowKind::Main, "Vantrel victim", 50, 50, 120, 90));
            backend->showWindow(victim, true);
            for (int wait = 0; wait < 20; ++wait)
                backend->waitEvent(10, false);
            Display* other = XOpenDisplay(nullptr);
            const unsigned long ours = xWindowNamed("Vantrel victim");
            if (other == nullptr || ours == 0)
                return 4;
            unsigned long target = ours;
            if (net.target == Target::OthersGone) {
                target =
                    XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
                XDestroyWindow(other, target);
            } else if (net.target == Target::NobodysId) {
                target = 0x1FFFFFFF;
            } else if (net.target == Target::OursGone) {
                XDestroyWindow(other, ours);
            }
            XSync(other, False);
            for (int again = 0; again < 3; ++again) {
                make(net.request, other, target);
                XSync(other, False);
                backend->waitEvent(10, false);
            }
            XCloseDisplay(other);
            backend.reset();
            return 0;
        });
        SCOPED_TRACE(debug ? "with VANTREL_DEBUG" : "without VANTREL_DEBUG");
        if (net.passedOver) {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.said;
            EXPECT_EQ(occurrences(outcome.said, "\n"), debug ? 1 : 0) << outcome.said;
            EXPECT_EQ(occurrences(outcome.said, "does no harm"), debug ? 1 : 0) << outcome.said;
        } else {
            EXPECT_EQ(outcome.exitCode, 1) << outcome.said;
            EXPECT_EQ(outcome.said.rfind(
                          std::string("vantrel: the X server refused a request: ") + net.said, 0),
                      0u)
                << outcome.said;
            EXPECT_EQ(occurrences(outcome.said, "\n"), 1) << outcome.said;
            EXPECT_EQ(outcome.said.back(), '\n') << outcome.said;
        }
    }
}

const NetCase kNetCases[] = {
    {"BadWindow about a window of ours that is gone", Request::SendEvent, Target::OursGone, true,
     ""},
    {"BadDrawable about a window of ours that is gone", Request::GetGeometry, Target::OursGone,
     true, ""},
    {"BadWindow of a message to a gone window of another client's", Request::SendEvent,
     Target::OthersGone, true, ""},
    {"BadWindow of a message to an id nobody was given", Request::SendEvent, Target::NobodysId,
     true, ""},
    {"BadWindow of a property written on a gone window of another client's",
     Request::ChangeProperty, Target::OthersGone, true, ""},
    {"BadWindow of a property read from a gone window of another client's", Request::GetProperty,
     Target::OthersGone, false, "BadWindow (invalid Window parameter) (request 20."},
    {"BadWindow of a property read from an id nobody was given", Request::GetProperty,
     Target::NobodysId, false, "BadWindow (invalid Window parameter) (request 20."},
    {"BadDrawable about a gone window of another client's", Request::GetGeometry,
     Target::OthersGone, false, "BadDrawable (invalid Pixmap or Window parameter) (request 14."},
    {"BadPixmap about the id of a window of ours", Request::FreePixmap, Target::OursShown, false,
     "BadPixmap (invalid Pixmap parameter) (request 54."},
    {"BadPixmap about the id of a window of ours that is gone", Request::FreePixmap,
     Target::OursGone, false, "BadPixmap (invalid Pixmap parameter) (request 54."},
};

INSTANTIATE_TEST_SUITE_P(Errors, XErrorNet, ::testing::ValuesIn(kNetCases),
                         testing_support::CaseNames(kNetCases, &NetCase::what));

// What the backend is doing when its display goes.
enum class Doing {
    Waiting,     // in a wait without limit, as the loop waits for input
    Presenting,  // showing pixels between short waits, as a drag does
    WokenBeside, // in a wait that another thread keeps waking, as the index pass does
};

struct LossCase {
    const char* what;
    Doing doing;
};
void PrintTo(const LossCase& loss, std::ostream* out) {
    *out << loss.what;
}

class DisplayLoss : public ::testing::TestWithParam<LossCase> {};

// On an X server of the test's own, killed once the backend's window is shown: the process ends
// at once with 1 and one line, however many threads meet the dead connection.
TEST_P(DisplayLoss, EndsTheProcessAtOnceWithExitCodeOneAndOneLine) {
    const auto server = x_display::XServer::start();
    ASSERT_TRUE(server) << "Xvfb did not start";
    testing_support::TempDir dir;
    const std::string log = (dir.path() / "stderr").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const Doing doing = GetParam().doing;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        std::atexit([] { ::_exit(2); }); // an exit of anyone else's is no answer
        ::setenv("DISPLAY", server->display().c_str(), 1);
        auto backend = platform::CreateSdlBackend();
        if (!backend)
            ::_exit(3);
        const NativeWindow window = backend->createWindow(
            requestFor(NativeWindowKind::Main, "Vantrel lost", 50, 50, 120, 90));
        backend->showWindow(window, true);
        const Picture picture(120, 90, mainColour);
        backend->present(window, picture.view(), picture.all());
        for (int wait = 0; wait < 20; ++wait)
            backend->waitEvent(10, false);
        [[maybe_unused]] const auto written = ::write(ready[1], "!", 1);
        if (doing == Doing::WokenBeside) {
            std::thread waker([&] {
                for (;;) {
                    backend->wake();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
            for (;;)
                backend->waitEvent(-1, true);
        }
        for (;;) {
            if (doing == Doing::Presenting)
                backend->present(window, picture.view(), picture.all());
            backend->waitEvent(doing == Doing::Waiting ? -1 : 1, false);
        }
    }
    ::close(ready[1]);
    char shown = 0;
    ASSERT_EQ(::read(ready[0], &shown, 1), 1) << "the backend never showed its window";
    ::close(ready[0]);
    server->kill();
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (::waitpid(child, &status, WNOHANG) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "still running long after the display went";
    }
    std::ifstream in(log);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << said;
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_EQ(said, "vantrel: the display has gone\n");
}

const LossCase kLossCases[] = {
    {"waiting for input without limit", Doing::Waiting},
    {"presenting pixels between short waits", Doing::Presenting},
    {"waiting while another thread wakes it", Doing::WokenBeside},
};

INSTANTIATE_TEST_SUITE_P(Doings, DisplayLoss, ::testing::ValuesIn(kLossCases),
                         testing_support::CaseNames(kLossCases, &LossCase::what));

} // namespace
