#include "tests/support/crash_note.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define WALK_UNDER_SANITIZER 1
#endif

namespace random_walk {

namespace {

char text[4096];
std::size_t length = 0;

void WriteNote() {
    // From a signal handler nothing can be done about a write that fails; a void cast does not
    // quiet the unused-result warning of a fortified build.
    if (length > 0 && ::write(STDERR_FILENO, text, length) < 0)
        return;
}

#ifndef WALK_UNDER_SANITIZER
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void OnFatalSignal(int signal) {
    WriteNote();
    // SA_RESETHAND has already put the default action back, so the signal, held until this handler
    // returns, then ends the process as it would have without a note.
    std::raise(signal);
}
#endif

} // namespace

void CrashNote::keep(const std::string& note) {
    // A note of 5000 bytes keeps its first 4096; no terminator is needed, as write is given the
    // length.
    length = std::min(note.size(), sizeof text);
    std::memcpy(text, note.data(), length);
}

void CrashNote::arm() {
#ifdef WALK_UNDER_SANITIZER
    __sanitizer_set_death_callback(&WriteNote);
#else
    struct sigaction action = {};
    action.sa_handler = &OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
#endif
}

void CrashNote::disarm() {
    length = 0;
#ifdef WALK_UNDER_SANITIZER
    __sanitizer_set_death_callback(nullptr);
#else
    for (const int signal : kFatalSignals)
        std::signal(signal, SIG_DFL);
#endif
}

} // namespace random_walk
