/*
 * Runs a program as a child process on a given display and reports on its life. The child's
 * standard error goes to a file in a folder the object owns, and said() reads it back. Once the
 * child is reaped its status stays in status_, and the pid is not used again, since the system may
 * give it to another process. howItEnded() and threads() do not poll: they learn of an end only
 * after alive() or waitForExit() has seen it.
 */
#include "tests/support/viewer_process.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

using namespace std::chrono_literals;

RealViewer::RealViewer(const std::string& program, const std::string& display,
                       const std::filesystem::path& directory, const std::filesystem::path& home)
    : log_((logDir_.path() / "stderr").string()) {
    pid_ = ::fork();
    if (pid_ != 0)
        return;
    // It goes when the test goes, however the test ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(log, STDERR_FILENO);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("VANTREL_BACKEND");
    // The tests judge the viewer in its own pixels, whatever scale the developer's desktop asks
    // for; a test that wants a scale sets VANTREL_SCALE.
    ::unsetenv("GDK_SCALE");
    // _exit leaves the forked copy of the test without running its exit handlers: 126 says the
    // folder could not be entered, 127 that the program could not be run.
    if (::chdir(directory.c_str()) != 0)
        ::_exit(126);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

RealViewer::~RealViewer() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool RealViewer::alive() {
    if (status_)
        return false;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs.
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return true;
    status_ = status;
    return false;
}

std::optional<int> RealViewer::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (alive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (!status_)
        return std::nullopt;
    // An exit code comes back as it is, a signal as 128 plus its number: SIGKILL, 9, gives 137.
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

std::string RealViewer::howItEnded() const {
    if (!status_)
        return "still running";
    if (WIFEXITED(*status_))
        return "exit code " + std::to_string(WEXITSTATUS(*status_));
    return "killed by signal " + std::to_string(WTERMSIG(*status_));
}

std::string RealViewer::said() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RealViewer::threads() const {
    if (status_)
        return 0;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    // "Threads:" is eight characters, and stoi skips the blank space before the number.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

} // namespace testing_support
