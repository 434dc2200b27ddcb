// How the real-window tests start a program and learn how it ended: what the program is given,
// and a start that fails at any step said as that step's failure, never taken for a program
// that runs, and never waiting for a process that is not the program's.
#include "tests/support/death_child.h"
#include "tests/support/temp_file.h"
#include "tests/support/x11/viewer_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing_support::BecomeOrdinaryUser;
using testing_support::ExpectPassesInAChild;
using testing_support::FailChild;
using testing_support::FailChildCall;
using testing_support::ForkSibling;
using testing_support::RealViewer;
using testing_support::RefuseForks;
using testing_support::Sibling;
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
void ExpectNeverStarted(RealViewer& viewer, const std::string& said) {
    if (viewer.alive())
        FailChild("taken for alive: " + viewer.howItEnded());
    if (viewer.waitForExit(0ms))
        FailChild("an exit code from a program that never ran");
    if (viewer.howItEnded() != said)
        FailChild("said \"" + viewer.howItEnded() + "\", not \"" + said + "\"");
}

void ForkRefused() {
    // A child of the test's that has ended and waits to be reaped, as the X server of a
    // real-window test does when it dies.
    const pid_t sibling = ForkSibling(Sibling::Ended);
    BecomeOrdinaryUser();
    RefuseForks();
    {
        TempDir dir;
        RealViewer viewer("/bin/true", ":97", dir.path(), dir.path());
        ExpectNeverStarted(viewer, "could not start: fork: Resource temporarily unavailable");
    }
    if (::waitpid(sibling, nullptr, WNOHANG) != sibling)
        FailChild("the other child was reaped by the viewer's waits");
    std::_Exit(0);
}

// The child may open no descriptor more than the two of the pipe it reports on.
void LogRefused() {
    int lowest[3];
    for (int& fd : lowest)
        if ((fd = ::dup(STDIN_FILENO)) < 0)
            FailChildCall("dup");
    for (const int fd : lowest)
        ::close(fd);
    {
        TempDir dir;
        const rlimit few{static_cast<rlim_t>(lowest[2]), static_cast<rlim_t>(lowest[2])};
        if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
            FailChildCall("setrlimit");
        RealViewer viewer("/bin/true", ":97", dir.path(), dir.path());
        ExpectNeverStarted(viewer, "could not start: open of the standard error's log: Too "
                                   "many open files");
    }
    std::_Exit(0);
}

TEST(ViewerProcessDeathTest, AForkRefusedIsSaidAndReapsNoOtherChild) {
    ExpectPassesInAChild(ForkRefused);
}

TEST(ViewerProcessDeathTest, ALogThatCannotBeOpenedIsSaid) {
    ExpectPassesInAChild(LogRefused);
}

} // namespace
