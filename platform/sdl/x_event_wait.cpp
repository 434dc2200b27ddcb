#include "sdl/x_event_wait.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <poll.h>

namespace platform::sdl {

XWaitEnd WaitForXEvents(Display* display, int wake, int timeoutMs) {
    // The flush and the look at what has come in one call, with no other call of Xlib's after
    // it: once it has found nothing, whatever comes next is on the socket, and wakes the poll.
    if (XPending(display) > 0)
        return XWaitEnd::Events;
    pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake, POLLIN, 0}};
    const int ready = ::poll(waits, 2, timeoutMs);
    // A signal that cuts the wait short leaves the caller to look again, as after a timeout.
    if (ready < 0)
        return errno == EINTR ? XWaitEnd::TimedOut : XWaitEnd::Failed;
    if (waits[1].revents & POLLIN)
        return XWaitEnd::Woken;
    return ready > 0 ? XWaitEnd::Events : XWaitEnd::TimedOut;
}

} // namespace platform::sdl
