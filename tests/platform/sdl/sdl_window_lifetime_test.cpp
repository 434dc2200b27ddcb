// A native window lives as long as the backend: one that the layer destroys is hidden and kept
// for the next window of its kind, and only the backend's end destroys it. An X error about a
// window of ours that is gone is told and passed over; any other X error still ends the program.
#include "tests/platform/sdl/sdl_backend_fixture.h"
#include "tests/support/temp_file.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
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
        // Xlib's own answer to an error ends the process with exit(1); the destructors of the
        // statics belong to the test process (its Xvfb among them) and must not run here.
        std::atexit([] { ::_exit(1); });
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

// The case of SDL's wake-ups: events sent, on a connection apart, to a window of ours that is
// gone by the time the X server gets to them.
TEST_F(SdlBackendTest, AnXErrorAboutAWindowOfOursThatIsGoneIsToldOnceAndPassedOver) {
    backend_.reset();
    const Outcome outcome = runApart([] {
        auto backend = platform::CreateSdlBackend();
        if (!backend)
            return 2;
        const NativeWindow victim = backend->createWindow(
            requestFor(NativeWindowKind::Main, "Vantrel victim", 50, 50, 120, 90));
        backend->showWindow(victim, true);
        for (int wait = 0; wait < 20; ++wait)
            backend->waitEvent(10, false);
        const unsigned long xVictim = xWindowNamed("Vantrel victim");
        Display* other = XOpenDisplay(nullptr);
        if (other == nullptr || xVictim == 0)
            return 3;
        XDestroyWindow(other, xVictim);
        XSync(other, False);
        for (int again = 0; again < 3; ++again) {
            XEvent wakeUp{};
            wakeUp.xclient.type = ClientMessage;
            wakeUp.xclient.format = 32;
            XSendEvent(other, xVictim, False, NoEventMask, &wakeUp);
            XSync(other, False);
            backend->waitEvent(10, false);
        }
        XCloseDisplay(other);
        backend.reset();
        return 0;
    });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.said;
    EXPECT_EQ(occurrences(outcome.said, "is gone"), 1) << outcome.said;
}

TEST_F(SdlBackendTest, AnyOtherXErrorStillEndsTheProgramAsXlibDoes) {
    backend_.reset();
    const Outcome outcome = runApart([] {
        auto backend = platform::CreateSdlBackend();
        if (!backend)
            return 2;
        Display* own = XOpenDisplay(nullptr);
        if (own == nullptr)
            return 3;
        // A window nobody made: an id no client of this display can have been given.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.format = 32;
        XSendEvent(own, 0x1FFFFFFF, False, NoEventMask, &event);
        XSync(own, False);
        return 0;
    });
    EXPECT_EQ(outcome.exitCode, 1) << outcome.said;
    EXPECT_NE(outcome.said.find("BadWindow"), std::string::npos) << outcome.said;
    EXPECT_EQ(occurrences(outcome.said, "is gone"), 0) << outcome.said;
}

} // namespace
