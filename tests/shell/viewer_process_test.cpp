// How the real-window tests start a program and learn how it ended: what the program is given,
// and a start that fails at any step said as that step's failure, never taken for a program
// that runs, and never waiting for a process that is not the program's.
#include "tests/support/temp_file.h"
#include "tests/support/viewer_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing_support::RealViewer;
using testing_support::TempDir;

constexpr auto kLimit = 20s;

// A program that says on its standard error what it was given, then ends with 3.
std::string SayingProgram(const TempDir& dir) {
    const std::string path =
        dir.write("say", "#!/bin/sh\n"
                         "echo \"$DISPLAY|$HOME|$SDL_AUDIODRIVER|${VANTREL_BACKEND-none}|"
                         "${GDK_SCALE-none}|$(pwd)|$#\" >&2\n"
                         "exit 3\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ViewerProcess, TheProgramRunsInItsFolderWithItsDisplayAndHomeAndItsEndIsKept) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    ::setenv("VANTREL_BACKEND", "headless", 1);
    ::setenv("GDK_SCALE", "2", 1);
    RealViewer viewer(SayingProgram(dir), ":97", dir.path() / "folder", dir.path() / "home");
    ::unsetenv("VANTREL_BACKEND");
    ::unsetenv("GDK_SCALE");
    EXPECT_EQ(viewer.waitForExit(kLimit), std::optional<int>(3)) << viewer.howItEnded();
    EXPECT_FALSE(viewer.alive());
    EXPECT_EQ(viewer.howItEnded(), "exit code 3");
    EXPECT_EQ(viewer.threads(), 0);
    const std::string folder = std::filesystem::canonical(dir.path() / "folder").string();
    EXPECT_EQ(viewer.said(),
              ":97|" + (dir.path() / "home").string() + "|dummy|none|none|" + folder + "|0\n");
}

TEST(ViewerProcess, AStartThatFailsInTheChildSaysWhereAndIsNoProgramThatRuns) {
    TempDir dir;
    const std::string program = SayingProgram(dir);
    struct Case {
        const char* what;
        std::string program;
        std::filesystem::path folder;
        const char* said;
    } const cases[] = {
        {"no such program", (dir.path() / "missing").string(), dir.path(),
         "could not start: execve: No such file or directory"},
        {"no such folder", program, dir.path() / "missing",
         "could not start: chdir: No such file or directory"},
    };
    for (const Case& c : cases) {
        RealViewer viewer(c.program, ":97", c.folder, dir.path());
        EXPECT_FALSE(viewer.alive()) << c.what;
        EXPECT_EQ(viewer.waitForExit(0ms), std::nullopt) << c.what;
        EXPECT_EQ(viewer.howItEnded(), c.said) << c.what;
        EXPECT_EQ(viewer.threads(), 0) << c.what;
    }
}

// Runs in a child of its own (a death test), as an ordinary user, since a limit is set there:
// ends with 0 when the start failed as it should, otherwise says what went wrong.
[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void BecomeOrdinaryUser() {
    // Root is held to no process limit; nobody is.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        Fail(std::string("cannot become nobody: ") + std::strerror(errno));
}

// A child of the test's that has ended and waits to be reaped, as the X server of a real-window
// test does when it dies.
pid_t EndedSibling() {
    const pid_t sibling = ::fork();
    if (sibling < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (sibling == 0)
        ::_exit(0);
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(sibling), &info, WEXITED | WNOWAIT) != 0)
        Fail(std::string("waitid: ") + std::strerror(errno));
    return sibling;
}

void ExpectNeverStarted(RealViewer& viewer, const std::string& said) {
    if (viewer.alive())
        Fail("taken for alive: " + viewer.howItEnded());
    if (viewer.waitForExit(0ms))
        Fail("an exit code from a program that never ran");
    if (viewer.howItEnded() != said)
        Fail("said \"" + viewer.howItEnded() + "\", not \"" + said + "\"");
}

void ForkRefused() {
    const pid_t sibling = EndedSibling();
    BecomeOrdinaryUser();
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        Fail(std::string("setrlimit: ") + std::strerror(errno));
    {
        TempDir dir;
        RealViewer viewer("/bin/true", ":97", dir.path(), dir.path());
        ExpectNeverStarted(viewer, "could not start: fork: Resource temporarily unavailable");
    }
    if (::waitpid(sibling, nullptr, WNOHANG) != sibling)
        Fail("the other child was reaped by the viewer's waits");
    std::_Exit(0);
}

// The child may open no descriptor more than the two of the pipe it reports on.
void LogRefused() {
    int lowest[3];
    for (int& fd : lowest)
        if ((fd = ::dup(STDIN_FILENO)) < 0)
            Fail(std::string("dup: ") + std::strerror(errno));
    for (const int fd : lowest)
        ::close(fd);
    {
        TempDir dir;
        const rlimit few{static_cast<rlim_t>(lowest[2]), static_cast<rlim_t>(lowest[2])};
        if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
            Fail(std::string("setrlimit: ") + std::strerror(errno));
        RealViewer viewer("/bin/true", ":97", dir.path(), dir.path());
        ExpectNeverStarted(viewer, "could not start: open of the standard error's log: Too "
                                   "many open files");
    }
    std::_Exit(0);
}

TEST(ViewerProcessDeathTest, AForkRefusedIsSaidAndReapsNoOtherChild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ForkRefused(), ::testing::ExitedWithCode(0), "");
}

TEST(ViewerProcessDeathTest, ALogThatCannotBeOpenedIsSaid) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LogRefused(), ::testing::ExitedWithCode(0), "");
}

} // namespace
