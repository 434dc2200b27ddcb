// The real program in a real window: the sdl backend on an X server of the test's own, driven
// with xdotool as a user would, and judged by screenshots.
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/metrics.h"
#include "tests/support/painted_text.h"
#include "tests/support/temp_file.h"
#include "tests/support/x_close.h"
#include "tests/platform/x_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <functional>
#include <cstring>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using x_display::Screenshot;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The program, started in `directory` on `display`; killed if the test ends before it does.
class Viewer {
  public:
    Viewer(const std::string& display, const std::string& directory)
        : log_(directory + "/viewer.log") {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(log, STDERR_FILENO);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("VANTREL_BACKEND");
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (::chdir(directory.c_str()) != 0)
                ::_exit(126);
            const std::string program = std::string(VANTREL_BINARY_DIR) + "/vantrel";
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Viewer() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // The exit code, once the program has ended within the time.
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        const auto deadline = x_display::Clock::now() + limit;
        while (x_display::Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    // What the viewer wrote on its standard error.
    std::string said() const {
        std::ifstream in(log_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string log_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

std::string Xdotool(const std::string& display, const std::string& arguments) {
    return x_display::output("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
}

// The visible window of that title, its content's place on the screen.
std::optional<Geometry> FindWindow(const std::string& display, const std::string& title,
                                   std::chrono::milliseconds limit) {
    const auto deadline = x_display::Clock::now() + limit;
    while (x_display::Clock::now() < deadline) {
        std::istringstream ids(Xdotool(display, "search --onlyvisible --name '^" + title + "$'"));
        std::string id;
        if (ids >> id) {
            std::istringstream shell(Xdotool(display, "getwindowgeometry --shell " + id));
            Geometry found;
            for (std::string line; std::getline(shell, line);) {
                const auto value = [&](const char* key) { return std::stoi(line.substr(std::strlen(key))); };
                if (line.rfind("X=", 0) == 0) found.x = value("X=");
                if (line.rfind("Y=", 0) == 0) found.y = value("Y=");
                if (line.rfind("WIDTH=", 0) == 0) found.width = value("WIDTH=");
                if (line.rfind("HEIGHT=", 0) == 0) found.height = value("HEIGHT=");
            }
            if (found.width > 0)
                return found;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

// Screenshots until `ready` holds of one, or the time is up.
Screenshot WaitForScreen(const std::string& display, const std::function<bool(const Screenshot&)>& ready,
                         std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = x_display::Clock::now() + limit;
    Screenshot shot;
    do {
        ::setenv("DISPLAY", display.c_str(), 1);
        shot = Screenshot::take();
        if (shot.valid() && ready(shot))
            return shot;
        std::this_thread::sleep_for(100ms);
    } while (x_display::Clock::now() < deadline);
    return shot;
}

// What a window manager's close button does: WM_DELETE_WINDOW to the window.
bool AskToClose(const std::string& display, const std::string& title) {
    std::istringstream ids(Xdotool(display, "search --onlyvisible --name '^" + title + "$'"));
    unsigned long id = 0;
    if (!(ids >> id))
        return false;
    return testing_support::AskXWindowToClose(display, id);
}

// The file as the viewer lays it out for a client of that size: the same program state the
// running viewer has, built here from the same file.
std::vector<std::uint32_t> ExpectedText(const std::string& path, const std::string& text,
                                        int width, int height, int top) {
    std::strcpy(FileName, path.c_str());
    FileOpen = 1;
    nCharPerLine = std::min(width / xPixelPerChar, nMaxCharPerLine);
    nLinePerScreen = height / yPixelPerChar;
    SetLineTable();
    nTopLine = top;
    return testing_support::ExpectedClient(text, width, height);
}

// How many pixels of the screen's rectangle differ from `expected`.
int Differences(const Screenshot& shot, int left, int top, int width, int height,
                const std::vector<std::uint32_t>& expected) {
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            wrong += shot.at(left + x, top + y) != expected[static_cast<std::size_t>(y) * width + x];
    return wrong;
}

std::string Book() {
    std::string text;
    for (int n = 0; n < 60; ++n) {
        text += "Line " + std::to_string(n) + " \xB5\xDA\xD2\xBB\xD5\xC2";
        for (int k = 0; k < 20; ++k)
            text += std::string(1, static_cast<char>(0xB0 + (n + k) % 70)) +
                    static_cast<char>(0xA1 + (n * 5 + k) % 94);
        text += "\r\n";
    }
    return text;
}

TEST(RealWindow, AUserStartsOpensReadsScrollsAndQuits) {
    auto server = x_display::XServer::start();
    ASSERT_TRUE(server) << "Xvfb did not start";
    const std::string& display = server->display();
    testing_support::TempDir dir;
    const std::string text = Book();
    const std::string path = dir.write("novel.gb", text);
    LoadGlyphStore(kProgramInstance);
    Viewer viewer(display, dir.path().string());

    // The startup box comes first, alone.
    const Screenshot box = WaitForScreen(display, [](const Screenshot& shot) {
        for (int y = 0; y < 768; y += 8)
            for (int x = 0; x < 1024; x += 8)
                if (shot.at(x, y) != 0)
                    return true;
        return false;
    });
    ASSERT_TRUE(box.valid());
    EXPECT_FALSE(FindWindow(display, "Vantrel", 300ms)) << "the main window waits for the box";
    Xdotool(display, "key Return"); // Continue is the default button
    const auto main = FindWindow(display, "Vantrel", 5000ms);
    ASSERT_TRUE(main) << "no main window after Continue";

    // The menu bar, and the File popup under it.
    const int bar = platform::kMenuBarHeight;
    Xdotool(display, "mousemove " + std::to_string(main->x + 10) + " " +
                         std::to_string(main->y + bar / 2) + " click 1");
    const Screenshot menu = WaitForScreen(display, [&](const Screenshot& shot) {
        return shot.at(main->x + 2, main->y + 2) == 0x000080; // File lit, navy
    });
    ASSERT_EQ(menu.at(main->x + 2, main->y + 2), 0x000080u) << "File is not highlighted";
    EXPECT_EQ(menu.at(main->x + main->width / 2, main->y + 2), 0xFFFFFFu) << "the bar is white";
    EXPECT_EQ(menu.at(main->x, main->y + bar + 8), 0x000000u) << "no popup frame under File";
    EXPECT_EQ(menu.at(main->x + 12, main->y + bar + 1), 0xFFFFFFu) << "no popup under File";

    // Open, type the name, Enter.
    Xdotool(display, "mousemove " + std::to_string(main->x + 20) + " " +
                         std::to_string(main->y + bar + 10) + " click 1");
    std::this_thread::sleep_for(500ms);
    Xdotool(display, "type --delay 20 novel.gb");
    Xdotool(display, "key Return");

    // The text, to the pixel, in a client narrowed by the scroll bar.
    const int width = main->width - platform::kScrollBarWidth, height = main->height - bar;
    auto expected = ExpectedText(path, text, width, height, 0);
    Screenshot shown = WaitForScreen(display, [&](const Screenshot& shot) {
        return Differences(shot, main->x, main->y + bar, width, height, expected) == 0;
    });
    EXPECT_EQ(Differences(shown, main->x, main->y + bar, width, height, expected), 0);

    // Two notches of the wheel: six lines down.
    Xdotool(display, "mousemove " + std::to_string(main->x + 100) + " " +
                         std::to_string(main->y + 100) + " click 5 click 5");
    expected = ExpectedText(path, text, width, height, 6);
    shown = WaitForScreen(display, [&](const Screenshot& shot) {
        return Differences(shot, main->x, main->y + bar, width, height, expected) == 0;
    });
    EXPECT_EQ(Differences(shown, main->x, main->y + bar, width, height, expected), 0);

    // A narrower, lower window lays the text out anew from its first line.
    std::istringstream ids(Xdotool(display, "search --onlyvisible --name '^Vantrel$'"));
    std::string id;
    ASSERT_TRUE(ids >> id);
    Xdotool(display, "windowsize " + id + " 500 300");
    const auto resized = FindWindow(display, "Vantrel", 1000ms);
    ASSERT_TRUE(resized);
    const int narrow = 500 - platform::kScrollBarWidth, low = 300 - bar;
    expected = ExpectedText(path, text, narrow, low, 0);
    shown = WaitForScreen(display, [&](const Screenshot& shot) {
        return Differences(shot, resized->x, resized->y + bar, narrow, low, expected) == 0;
    });
    EXPECT_EQ(Differences(shown, resized->x, resized->y + bar, narrow, low, expected), 0);

    // File, Close: the text goes, the window stays white.
    Xdotool(display, "mousemove " + std::to_string(resized->x + 10) + " " +
                         std::to_string(resized->y + bar / 2) + " click 1");
    std::this_thread::sleep_for(300ms);
    Xdotool(display, "mousemove " + std::to_string(resized->x + 20) + " " +
                         std::to_string(resized->y + bar + 28) + " click 1");
    FileOpen = 0;
    expected = testing_support::ExpectedClient(text, narrow, low);
    shown = WaitForScreen(display, [&](const Screenshot& shot) {
        return Differences(shot, resized->x, resized->y + bar, narrow, low, expected) == 0;
    });
    EXPECT_EQ(Differences(shown, resized->x, resized->y + bar, narrow, low, expected), 0);

    ASSERT_TRUE(AskToClose(display, "Vantrel"));
    EXPECT_EQ(viewer.waitForExit(5000ms), std::optional<int>(0)) << viewer.said();
}

TEST(RealWindow, WithoutADisplaySaysSoAndFails) {
    const std::string program = std::string(VANTREL_BINARY_DIR) + "/vantrel";
    const std::string said = x_display::output(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u VANTREL_BACKEND " + program + " 2>&1; echo exit=$?");
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("exit=1"), std::string::npos) << said;
}

}  // namespace
