/*
 * Runs a test body in a child process and gives that body the means to fail with a message, drop
 * root, forbid forks and start siblings.
 */
#include "tests/support/death_child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

void ExpectPassesInAChild(void (*body)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

void FailChild(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
    // _Exit runs no atexit handlers or destructors and need not flush streams, hence the flush
    // before it.
    std::_Exit(1);
}

void FailChildCall(const char* call) {
    // Taken before anything else, as building the message may change errno.
    const int error = errno;
    FailChild(std::string(call) + ": " + std::strerror(error));
}

void BecomeOrdinaryUser() {
    // The group is changed while the process is still root; after setuid it could not be.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        FailChildCall("cannot become nobody");
}

void RefuseForks() {
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        FailChildCall("setrlimit");
}

pid_t ForkSibling(Sibling kind) {
    const pid_t sibling = ::fork();
    if (sibling < 0)
        FailChildCall("fork");
    if (sibling == 0) {
        if (kind == Sibling::Waiting)
            ::pause();
        ::_exit(0);
    }
    if (kind == Sibling::Ended) {
        // Ended, and left for its parent to reap.
        siginfo_t info{};
        // WNOWAIT waits until the sibling has ended but leaves it a zombie, so its pid stays taken
        // until the caller reaps it.
        if (::waitid(P_PID, static_cast<id_t>(sibling), &info, WEXITED | WNOWAIT) != 0)
            FailChildCall("waitid");
    }
    return sibling;
}

} // namespace testing_support
