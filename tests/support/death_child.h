// What the child of a death test uses to make its own conditions and judge them: a failure said
// on standard error that ends the child with 1, the ordinary user, and other children beside it
// that a fault could touch.
#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// Runs `body` in a child of its own, started afresh (the test's threads stay behind), and expects
// it to end with 0. The body ends the child itself, with 0 when all went well.
void ExpectPassesInAChild(void (*body)());

[[noreturn]] void FailChild(const std::string& why);
// The failure of a call, with what errno says of it.
[[noreturn]] void FailChildCall(const char* call);

// Root is held to no process limit and may signal any process; nobody is held and may not.
void BecomeOrdinaryUser();
// From here on a fork fails, as it does for a user at the process limit.
void RefuseForks();

// Another child of the caller's: one that waits until it is signalled, or one that has ended and
// waits to be reaped.
enum class Sibling { Waiting, Ended };
pid_t ForkSibling(Sibling kind);

} // namespace testing_support
