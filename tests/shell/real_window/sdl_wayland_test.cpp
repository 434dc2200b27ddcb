// The viewer on a Wayland desktop: with only a Wayland display it says in one line that it needs
// an X server and ends with 1, rather than trying SDL's Wayland driver (which cannot place its
// dialogs and popups, and against a compositor without a seat ends the process inside SDL); with
// XWayland there too, it runs on X. The compositor is a real one, Weston's headless backend.
#include "tests/platform/sdl/x_display.h"
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using x_display::output;

constexpr const char* kSocket = "vantrel-wayland";

// Weston with no screen and no input, on a runtime folder of the test's own.
class HeadlessWeston {
  public:
    HeadlessWeston() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string log = (runtime_.path() / "weston.log").string();
            ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::execlp("weston", "weston", "--backend=headless-backend.so", "--no-config",
                     "--idle-time=0", ("--socket=" + std::string(kSocket)).c_str(),
                     ("--log=" + log).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto socket = runtime_.path() / kSocket;
        const auto deadline = x_display::Clock::now() + testing_support::kPatience;
        while (!std::filesystem::exists(socket) && x_display::Clock::now() < deadline && running())
            std::this_thread::sleep_for(20ms);
    }
    ~HeadlessWeston() {
        if (pid_ > 0)
            x_display::EndChild(pid_, SIGTERM);
    }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    bool listening() const {
        return running() && std::filesystem::exists(runtime_.path() / kSocket);
    }
    // The environment a client of this compositor needs.
    std::string clientEnvironment() const {
        return "XDG_RUNTIME_DIR=" + runtime_.path().string() + " WAYLAND_DISPLAY=" + kSocket;
    }
    const std::filesystem::path& runtime() const { return runtime_.path(); }

  private:
    testing_support::TempDir runtime_;
    pid_t pid_ = -1;
};

class SdlWaylandTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v weston >/dev/null"), 0)
            << "weston is not installed (scripts/setup.sh installs it)";
        weston_ = std::make_unique<HeadlessWeston>();
        ASSERT_TRUE(weston_->listening()) << "weston's headless compositor did not start";
    }

    const std::string program_ = BUILT_PROGRAM("vantrel");
    std::unique_ptr<HeadlessWeston> weston_;
};

struct OnlyWayland {
    const char* what;
    const char* environment; // beside the compositor's own
};

TEST_F(SdlWaylandTest, WithOnlyAWaylandDisplayItSaysItNeedsXAndEndsWithOne) {
    const OnlyWayland cases[] = {
        {"as a Wayland session leaves it", ""},
        {"SDL told to use Wayland", "SDL_VIDEODRIVER=wayland"},
        {"SDL told to try Wayland first", "SDL_VIDEODRIVER=wayland,x11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string said = output("env -u DISPLAY -u VANTREL_BACKEND SDL_AUDIODRIVER=dummy " +
                                        weston_->clientEnvironment() + " " + c.environment + " " +
                                        program_ + " 2>&1; echo exit=$?");
        EXPECT_EQ(said,
                  "vantrel: needs an X server; on a Wayland desktop, run it through XWayland\n"
                  "exit=1\n");
        EXPECT_TRUE(weston_->listening()) << "the compositor went away";
    }
}

// A Wayland session with XWayland names both displays: the viewer is an X client there like any
// other, and its startup box shows on the X server.
TEST_F(SdlWaylandTest, WithXWaylandBesideItRunsOnX) {
    const auto server = x_display::XServer::start();
    ASSERT_TRUE(server) << "Xvfb did not start";
    const testing_support::RealDesktop desktop(server->display());
    ASSERT_TRUE(desktop.connected());
    testing_support::TempDir home;
    // The viewer takes its environment from the test's.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime ? runtime : "";
    ::setenv("XDG_RUNTIME_DIR", weston_->runtime().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", kSocket, 1);
    testing_support::RealViewer viewer(program_, server->display(), home.path(), home.path());
    ::unsetenv("WAYLAND_DISPLAY");
    if (runtime)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    const auto shown = desktop.waitForWindows(
        [](const auto& windows) { return windows.size() == 1; }, testing_support::kPatience);
    EXPECT_EQ(shown.size(), 1u) << "no startup box on X\n" << viewer.said();
    EXPECT_TRUE(viewer.alive()) << viewer.howItEnded() << "\n" << viewer.said();
}

} // namespace
