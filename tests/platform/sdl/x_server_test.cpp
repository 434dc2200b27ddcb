// The tests' own X server ends as asked and signals nothing but itself: a kill() after the
// server has gone, or a start whose fork is refused, must leave every other process alone.
#include "tests/platform/sdl/x_display.h"
#include "tests/support/death_child.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::BecomeOrdinaryUser;
using testing_support::ExpectPassesInAChild;
using testing_support::FailChild;
using testing_support::ForkSibling;
using testing_support::RefuseForks;
using testing_support::Sibling;

// These run in a child of their own (a death test) as an ordinary user, so that what a fault
// would signal is that user's processes alone; each ends with 0 when all went well.
void ExpectStillWaiting(pid_t sibling, const std::string& after) {
    int status = 0;
    if (::waitpid(sibling, &status, WNOHANG) != 0)
        FailChild("another process ended after " + after);
    ::kill(sibling, SIGKILL);
    ::waitpid(sibling, nullptr, 0);
}

void KilledTwice() {
    BecomeOrdinaryUser();
    const pid_t sibling = ForkSibling(Sibling::Waiting);
    const auto server = x_display::XServer::start();
    if (!server)
        FailChild("Xvfb did not start");
    server->kill();
    server->kill();
    ExpectStillWaiting(sibling, "the server was killed twice");
    std::_Exit(0);
}

void ForkRefused() {
    BecomeOrdinaryUser();
    const pid_t sibling = ForkSibling(Sibling::Waiting);
    RefuseForks();
    if (x_display::XServer::startOnce(64, 64))
        FailChild("a server without a process");
    ExpectStillWaiting(sibling, "a start whose fork was refused");
    std::_Exit(0);
}

TEST(XServerDeathTest, AServerKilledTwiceSignalsNothingElse) {
    ExpectPassesInAChild(KilledTwice);
}

TEST(XServerDeathTest, AStartWhoseForkIsRefusedGivesNoServerAndSignalsNothingElse) {
    ExpectPassesInAChild(ForkRefused);
}

} // namespace
