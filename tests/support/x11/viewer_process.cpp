#include "tests/support/x11/viewer_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace {

using namespace std::chrono_literals;

std::string Failed(const std::string& step, int error) {
    return "could not start: " + step + ": " + std::strerror(error);
}

// The steps of the child between fork and exec, numbered for the report it writes back.
enum class ChildStep : int { DeathSignal, OpenLog, Redirect, CloseLog, ChangeDirectory, Exec };

const char* NameOf(ChildStep step) {
    switch (step) {
    case ChildStep::DeathSignal:
        return "prctl(PR_SET_PDEATHSIG)";
    case ChildStep::OpenLog:
        return "open of the standard error's log";
    case ChildStep::Redirect:
        return "dup2 onto standard error";
    case ChildStep::CloseLog:
        return "close of the log's first descriptor";
    case ChildStep::ChangeDirectory:
        return "chdir";
    case ChildStep::Exec:
        return "execve";
    }
    return "an unknown step";
}

struct ChildReport {
    ChildStep step;
    int error;
};

// Everything the child needs, made before the fork: between fork and exec the child calls only
// what is safe there, whatever other threads the test's process runs.
struct ChildPlan {
    const char* program;
    const char* directory;
    const char* log;
    char* const* environment;
    pid_t parent;
    int report; // closed by the exec; written to when a step fails
};

[[noreturn]] void ChildFails(const ChildPlan& plan, ChildStep step) {
    const ChildReport report{step, errno};
    if (::write(plan.report, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
        ::_exit(126);
    ::_exit(127);
}

[[noreturn]] void RunChild(const ChildPlan& plan) {
    // It goes when the test goes, however the test ends; a test gone before this line has
    // nobody left to tell.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        ChildFails(plan, ChildStep::DeathSignal);
    if (::getppid() != plan.parent)
        ::_exit(127);
    // The log only as standard error: the viewer is given no descriptor more.
    const int log = ::open(plan.log, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log < 0)
        ChildFails(plan, ChildStep::OpenLog);
    if (log != STDERR_FILENO) {
        if (::dup2(log, STDERR_FILENO) < 0)
            ChildFails(plan, ChildStep::Redirect);
        if (::close(log) != 0)
            ChildFails(plan, ChildStep::CloseLog);
    }
    if (::chdir(plan.directory) != 0)
        ChildFails(plan, ChildStep::ChangeDirectory);
    char* const arguments[] = {const_cast<char*>(plan.program), nullptr};
    ::execve(plan.program, arguments, plan.environment);
    ChildFails(plan, ChildStep::Exec);
}

// The test's own environment with the viewer's settings in place of its own: DISPLAY and HOME
// as asked (the state it keeps under that HOME), no sound, the real backend, the tests judge the
// viewer in its own pixels whatever scale the developer's desktop asks for (a test that wants a
// scale sets VANTREL_SCALE), and its stderr holds what a user sees there, whatever the developer
// asked to see.
std::vector<std::string> ViewerEnvironment(const std::string& display,
                                           const std::filesystem::path& home) {
    const std::vector<std::string> replaced = {
        "DISPLAY=",   "HOME=",          "SDL_AUDIODRIVER=", "VANTREL_BACKEND=",
        "GDK_SCALE=", "VANTREL_DEBUG=", "XDG_STATE_HOME=",  "VANTREL_STATE="};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        bool kept = true;
        for (const std::string& name : replaced)
            kept = kept && variable.rfind(name, 0) != 0;
        if (kept)
            environment.push_back(variable);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("HOME=" + home.string());
    environment.push_back("SDL_AUDIODRIVER=dummy");
    return environment;
}

} // namespace

RealViewer::RealViewer(const std::string& program, const std::string& display,
                       const std::filesystem::path& directory, const std::filesystem::path& home)
    : log_((logDir_.path() / "stderr").string()) {
    start(program, display, directory, home);
}

void RealViewer::start(const std::string& program, const std::string& display,
                       const std::filesystem::path& directory, const std::filesystem::path& home) {
    const std::vector<std::string> variables = ViewerEnvironment(display, home);
    std::vector<char*> environment;
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    const std::string folder = directory.string();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        failure_ = Failed("pipe2", errno);
        return;
    }
    const ChildPlan plan{program.c_str(),    folder.c_str(), log_.c_str(),
                         environment.data(), ::getpid(),     report[1]};
    const pid_t child = ::fork();
    if (child == 0)
        RunChild(plan);
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        failure_ = Failed("fork", forkError);
        return;
    }
    pid_ = child;
    // Nothing comes once the exec has closed the child's end; a report when a step failed.
    ChildReport failed{};
    ssize_t got = 0;
    do
        got = ::read(report[0], &failed, sizeof failed);
    while (got < 0 && errno == EINTR);
    const int readError = errno;
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof failed)) {
        // The child ends right after its report, and the program never ran.
        failure_ = Failed(NameOf(failed.step), failed.error);
        pid_t ended = 0;
        do
            ended = ::waitpid(pid_, nullptr, 0);
        while (ended < 0 && errno == EINTR);
        pid_ = -1;
    } else if (got < 0) {
        ADD_FAILURE() << "cannot learn whether the viewer started: read: "
                      << std::strerror(readError);
    }
}

RealViewer::~RealViewer() {
    if (pid_ < 0 || status_)
        return;
    if (::kill(pid_, SIGKILL) != 0) {
        ADD_FAILURE() << "cannot stop the viewer, process " << pid_ << ": " << std::strerror(errno);
        return;
    }
    pid_t ended = 0;
    do
        ended = ::waitpid(pid_, nullptr, 0);
    while (ended < 0 && errno == EINTR);
}

bool RealViewer::alive() {
    if (pid_ < 0 || status_)
        return false;
    int status = 0;
    pid_t ended = 0;
    do
        ended = ::waitpid(pid_, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return true;
    if (ended < 0) {
        // No longer ours to wait for: nothing more will be learnt of it.
        failure_ = std::string("could not wait for the viewer: waitpid: ") + std::strerror(errno);
        pid_ = -1;
        return false;
    }
    status_ = status;
    return false;
}

std::optional<int> RealViewer::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (alive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (!status_)
        return std::nullopt;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

std::string RealViewer::howItEnded() const {
    if (!failure_.empty())
        return failure_;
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
    if (pid_ < 0 || status_)
        return 0;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

} // namespace testing_support
