// An X display for the tests that need one: an Xvfb of their own, screenshots, and the X tools
// (xdotool, xprop) run as commands.
#pragma once

#include "tests/support/temp_file.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace x_display {

using Clock = std::chrono::steady_clock;

// The signal to a child of the test alone, never to a process group or to all (a pid of 0 or
// -1), and the child reaped, however often a signal interrupts the wait. A server told to end
// can miss the word: a SIGTERM that comes just as it goes to sleep, with no client left to wake
// it, leaves it asleep for ever, and the test with it. So it is given kEndLimit, then killed.
inline void EndChild(pid_t pid, int signal) {
    constexpr auto kEndLimit = std::chrono::seconds(5);
    if (::kill(pid, signal) != 0)
        return;
    const auto deadline = Clock::now() + kEndLimit;
    while (signal != SIGKILL && Clock::now() < deadline) {
        const pid_t ended = ::waitpid(pid, nullptr, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// An Xvfb of our own, on a display number it picks itself (-displayfd), so that tests running
// side by side never collide; its screen is 1024 x 768 unless the test asks for another.
class XServer {
  public:
    // A server that has not started within its time is let go and another tried: on a machine
    // busy with the whole suite side by side, a start has been seen to stall where the next one
    // went through at once.
    static std::unique_ptr<XServer> start(int width = 1024, int height = 768) {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (auto server = startOnce(width, height))
                return server;
        return nullptr;
    }

    static std::unique_ptr<XServer> startOnce(int width, int height) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        int pipe[2];
        if (::pipe(pipe) != 0)
            return nullptr;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(pipe[0]);
            ::close(pipe[1]);
            return nullptr;
        }
        if (pid == 0) {
            // It goes when the test goes, however the test ends; its chatter goes nowhere. A
            // child that cannot see to either ends before it runs: the parent reads no display
            // from it and tries again.
            if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
                ::_exit(126);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet < 0 || ::dup2(quiet, STDOUT_FILENO) < 0 || ::dup2(quiet, STDERR_FILENO) < 0)
                ::_exit(126);
            ::close(pipe[0]);
            const std::string fd = std::to_string(pipe[1]);
            // -noreset: without it the server starts afresh whenever its last client leaves,
            // and the next test's connection may come in the middle of that.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        std::unique_ptr<XServer> server(new XServer(pid));
        const std::string display = readLine(pipe[0]);
        ::close(pipe[0]);
        if (display.empty() || !waitForSocket("/tmp/.X11-unix/X" + display))
            return nullptr;
        server->display_ = ":" + display;
        return server;
    }

    ~XServer() {
        if (pid_ > 0)
            end(SIGTERM);
    }

    const std::string& display() const { return display_; }

    // The display lost as a remote one drops: the server killed with no word to its clients,
    // and the files a killed server leaves behind taken away.
    void kill() {
        if (pid_ <= 0)
            return;
        end(SIGKILL);
        pid_ = -1;
        const std::string number = display_.substr(1);
        std::error_code ignored;
        std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
        std::filesystem::remove("/tmp/.X" + number + "-lock", ignored);
    }

  private:
    explicit XServer(pid_t pid) : pid_(pid) {}

    void end(int signal) const { EndChild(pid_, signal); }

    // How long one Xvfb may take to start.
    static constexpr auto kStartLimit = std::chrono::seconds(20);

    // The display number Xvfb writes once it accepts connections; empty if it never does.
    static std::string readLine(int fd) {
        std::string line;
        const auto deadline = Clock::now() + kStartLimit;
        while (Clock::now() < deadline) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            char c;
            if (::read(fd, &c, 1) != 1 || c == '\n')
                break;
            line += c;
        }
        return line;
    }

    static bool waitForSocket(const std::string& path) {
        const auto deadline = Clock::now() + kStartLimit;
        while (!std::filesystem::exists(path)) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    pid_t pid_;
    std::string display_;
};

// The display of a test suite: the one DISPLAY names, taken in turns with the other suites
// through a lock file (they all move the same mouse and read the same screen), or else an Xvfb
// of the suite's own, which DISPLAY then names until the suite ends.
class SuiteDisplay {
  public:
    void acquire() {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) {
            const std::string lock = "/tmp/vantrel-sdl-test" + std::string(display) + ".lock";
            lock_ = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
            if (lock_ >= 0)
                ::flock(lock_, LOCK_EX);
            return;
        }
        server_ = XServer::start();
        if (server_)
            ::setenv("DISPLAY", server_->display().c_str(), 1);
    }
    // Whether the display is an Xvfb of the suite's own, whose size is known.
    bool ownServer() const { return server_ != nullptr; }
    void release() {
        if (server_)
            ::unsetenv("DISPLAY");
        server_.reset();
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
    }

  private:
    std::unique_ptr<XServer> server_;
    int lock_ = -1;
};

inline int run(const std::string& command) {
    return std::system(command.c_str());
}

// What a command prints.
inline std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

// A top-level window as the X server shows it: where its content lies on the screen.
struct ShownWindow {
    unsigned long id = 0;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;

    bool contains(int atX, int atY) const {
        return atX >= x && atY >= y && atX < x + width && atY < y + height;
    }
};

// The screen as `import` sees it, read from a binary PPM.
class Screenshot {
  public:
    Screenshot() = default;
    // A screen read some other way, as rows of 8-bit RGB triples from the top.
    Screenshot(int width, int height, std::string rgb)
        : width_(width), height_(height), rgb_(std::move(rgb)) {}

    static Screenshot take() {
        testing_support::TempDir dir;
        const auto file = dir.path() / "screen.ppm";
        Screenshot shot;
        if (run("import -window root -depth 8 ppm:" + file.string()) != 0)
            return shot;
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        in >> magic >> shot.width_ >> shot.height_ >> maxValue;
        in.get();
        if (magic != "P6" || maxValue != 255)
            return {};
        shot.rgb_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (shot.rgb_.size() != static_cast<std::size_t>(shot.width_ * shot.height_ * 3))
            return {};
        return shot;
    }

    bool valid() const { return !rgb_.empty(); }
    bool operator==(const Screenshot&) const = default;
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t at(int x, int y) const {
        const auto* p = reinterpret_cast<const unsigned char*>(
            &rgb_[static_cast<std::size_t>((y * width_ + x) * 3)]);
        return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }

  private:
    int width_ = 0, height_ = 0;
    std::string rgb_;
};

} // namespace x_display
