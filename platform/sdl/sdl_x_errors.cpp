#include "sdl/sdl_x_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <map>
#include <cstdio>
#include <mutex>
#include <set>
#include <unistd.h>

namespace platform::sdl {

namespace {

// Xlib calls the handler on whichever thread reads the connection that the error came on.
std::mutex oursLock;
std::set<XID>& ours() {
    static std::set<XID> windows;
    return windows;
}

bool isOurs(XID id) {
    const std::lock_guard lock(oursLock);
    return ours().contains(id);
}

// The backend's own connections that answer their errors themselves, with how many each had.
std::map<Display*, unsigned long>& selfAnswering() {
    static std::map<Display*, unsigned long> displays;
    return displays;
}

bool passedOver(Display* display) {
    const std::lock_guard lock(oursLock);
    const auto found = selfAnswering().find(display);
    if (found == selfAnswering().end())
        return false;
    ++found->second;
    return true;
}

XErrorHandler answerBefore = nullptr;
std::atomic<bool> toldOfGoneWindow = false;

int answerXError(Display* display, XErrorEvent* error) {
    if (passedOver(display))
        return 0;
    const bool aboutAGoneWindow =
        error->error_code == BadWindow || error->error_code == BadDrawable;
    if (aboutAGoneWindow && isOurs(error->resourceid)) {
        if (!toldOfGoneWindow.exchange(true))
            std::fprintf(stderr,
                         "vantrel: the X server says window 0x%lx is gone (request %d); "
                         "it was ours, so that does no harm\n",
                         error->resourceid, error->request_code);
        return 0;
    }
    return answerBefore ? answerBefore(display, error) : 0;
}

std::atomic_flag toldOfGoneDisplay = ATOMIC_FLAG_INIT;

// Xlib's own answer prints its line and calls exit(), and the destructors that exit() runs ask
// the dead connection again: SDL_DestroyWindow then crashed or waited for ever, at full speed,
// for an answer that could not come. So the process ends here and now, its line written past
// stdio, whose lock another thread may hold at that moment. Xlib calls this on whichever thread
// meets the loss; a second one to meet it waits for the first to end the process.
int answerLostDisplay(Display*) {
    if (!toldOfGoneDisplay.test_and_set()) {
        static constexpr char kSaid[] = "vantrel: the display has gone\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
        ::_exit(1);
    }
    for (;;)
        ::pause();
}

} // namespace

void EndAtOnceWhenTheDisplayGoes() {
    XSetIOErrorHandler(answerLostDisplay);
}

void GuardAgainstErrorsAboutOurWindows() {
    // Once a process: a second guard would find the first and answer by calling itself.
    static std::once_flag guarded;
    std::call_once(guarded, [] { answerBefore = XSetErrorHandler(answerXError); });
}

void PassOverErrorsOn(Display* display) {
    const std::lock_guard lock(oursLock);
    selfAnswering().emplace(display, 0);
}

void StopPassingOverErrorsOn(Display* display) {
    const std::lock_guard lock(oursLock);
    selfAnswering().erase(display);
}

unsigned long ErrorsPassedOverOn(Display* display) {
    const std::lock_guard lock(oursLock);
    const auto found = selfAnswering().find(display);
    return found == selfAnswering().end() ? 0 : found->second;
}

void CountAsOurs(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    const std::lock_guard lock(oursLock);
    ours().insert(info.info.x11.window);
}

} // namespace platform::sdl
