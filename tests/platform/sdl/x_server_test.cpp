// The tests' own X server ends as asked and signals nothing but itself: a kill() after the
// server has gone, or a start whose fork is refused, must leave every other process alone.
#include "tests/platform/sdl/x_display.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// These run in a child of their own (a death test) as an ordinary user, so that what a fault
// would signal is that user's processes alone; each ends with 0 when all went well.
[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void BecomeOrdinaryUser() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        Fail(std::string("cannot become nobody: ") + std::strerror(errno));
}

// A child that waits until it is signalled.
pid_t WaitingSibling() {
    const pid_t sibling = ::fork();
    if (sibling < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (sibling == 0) {
        ::pause();
        ::_exit(0);
    }
    return sibling;
}

void ExpectStillWaiting(pid_t sibling, const std::string& after) {
    int status = 0;
    if (::waitpid(sibling, &status, WNOHANG) != 0)
        Fail("another process ended after " + after);
    ::kill(sibling, SIGKILL);
    ::waitpid(sibling, nullptr, 0);
}

void KilledTwice() {
    BecomeOrdinaryUser();
    const pid_t sibling = WaitingSibling();
    const auto server = x_display::XServer::start();
    if (!server)
        Fail("Xvfb did not start");
    server->kill();
    server->kill();
    ExpectStillWaiting(sibling, "the server was killed twice");
    std::_Exit(0);
}

void ForkRefused() {
    BecomeOrdinaryUser();
    const pid_t sibling = WaitingSibling();
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        Fail(std::string("setrlimit: ") + std::strerror(errno));
    if (x_display::XServer::startOnce(64, 64))
        Fail("a server without a process");
    ExpectStillWaiting(sibling, "a start whose fork was refused");
    std::_Exit(0);
}

TEST(XServerDeathTest, AServerKilledTwiceSignalsNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(KilledTwice(), ::testing::ExitedWithCode(0), "");
}

TEST(XServerDeathTest, AStartWhoseForkIsRefusedGivesNoServerAndSignalsNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ForkRefused(), ::testing::ExitedWithCode(0), "");
}

} // namespace
