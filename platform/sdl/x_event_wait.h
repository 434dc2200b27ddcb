// A thread's wait on an X connection of its own, beside a descriptor that wakes it. Xlib reads
// the socket in more calls than those that ask for events (a flush takes in what has come, a
// request that waits for its answer takes in the events before it), so an event can lie in
// Xlib's queue while the socket is empty: a wait on the socket alone then sleeps past it, for
// as long as its timeout, or for ever.
#pragma once

// Xlib's connection, named without Xlib's header.
struct _XDisplay;

namespace platform::sdl {

enum class XWaitEnd {
    Events,   // an event is there for XNextEvent, or the server has sent more
    Woken,    // the other descriptor can be read
    TimedOut, // neither, within the time given, or a signal cut the wait short
    Failed,   // the wait itself failed
};

// What is buffered for the server is sent, then the wait lasts until an event is there for
// XNextEvent, `wake` can be read, or `timeoutMs` has passed (-1: no end). An event Xlib has
// already read comes first, at once.
XWaitEnd WaitForXEvents(_XDisplay* display, int wake, int timeoutMs);

} // namespace platform::sdl
