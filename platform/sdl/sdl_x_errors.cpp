#include "sdl/sdl_x_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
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

// One line for stderr, made before it is written.
struct Line {
    char text[256];
    size_t length;
};

[[gnu::format(printf, 1, 2)]] Line lineOf(const char* format, ...) {
    Line line{};
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line.text, sizeof line.text, format, arguments);
    va_end(arguments);
    line.length = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof line.text - 1);
    return line;
}

// Written past stdio, whose lock another thread may hold at that moment: one that waits for the
// answer this error was about, or one that the end a moment later takes away.
void say(const Line& line) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.text, line.length);
}

// The process ends here and now, without running a destructor: exit() would run them, and each
// one that undoes something of ours on the display asks the connection again, which after the
// display's loss, or an error Xlib's callers do not survive, never answers (SDL_DestroyWindow
// then crashed, or waited for ever at full speed). The first thread to come ends it with its
// line; any other, coming while it does, waits for the end, so that only one line is written.
std::atomic_flag ending = ATOMIC_FLAG_INIT;

[[noreturn]] void endWith(const Line& line) {
    if (!ending.test_and_set()) {
        say(line);
        ::_exit(1);
    }
    for (;;)
        ::pause();
}

// A developer's look at what was passed over, asked for by the environment at the start.
std::atomic<bool> telling = false;
std::atomic<bool> toldOfGoneWindow = false;
std::atomic<bool> toldOfNobodyThere = false;

void tellOnce(std::atomic<bool>& told, const char* format, const XErrorEvent& error) {
    if (telling && !told.exchange(true))
        say(lineOf(format, error.resourceid, error.request_code));
}

// Whether the program can go on past the error with nothing lost. A request about a window of
// ours that is gone only failed to reach what no one sees any more (SDL wakes its waits through
// a window, on a connection of its own, whatever became of it). A message sent, or a property
// written, to another program's window that is not there (a drag's source, a reader of the
// clipboard, gone before the answer) asked nothing back, so nobody waits for it. Any other
// refused request left its caller without the answer it reads on with: SDL takes the type list
// of a drag from a window that is not there, or the name of an atom that is none, from values
// that were never filled in, so the program cannot go on.
bool harmless(const XErrorEvent& error) {
    const bool aboutAGoneWindow = error.error_code == BadWindow || error.error_code == BadDrawable;
    if (aboutAGoneWindow && isOurs(error.resourceid)) {
        tellOnce(toldOfGoneWindow,
                 "vantrel: the X server says window 0x%lx is gone (request %d); it was ours, so "
                 "that does no harm\n",
                 error);
        return true;
    }
    const bool askedNothingBack =
        error.request_code == X_SendEvent || error.request_code == X_ChangeProperty;
    if (error.error_code == BadWindow && askedNothingBack) {
        tellOnce(toldOfNobodyThere,
                 "vantrel: the X server says window 0x%lx is not there (request %d); what went "
                 "to it asked nothing back, so that does no harm\n",
                 error);
        return true;
    }
    return false;
}

// What X said, as Xlib's own report says it (the error's text is Xlib's own table, not a
// question to the server): the error, the request, the resource.
int answerXError(Display* display, XErrorEvent* error) {
    if (passedOver(display) || harmless(*error))
        return 0;
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    endWith(lineOf("vantrel: the X server refused a request: %s (request %d.%d, resource 0x%lx)\n",
                   text, error->request_code, error->minor_code, error->resourceid));
}

// Xlib calls this on whichever thread meets the loss, and would end the process with exit()
// once it returned.
int answerLostDisplay(Display*) {
    endWith(lineOf("vantrel: the display has gone\n"));
}

} // namespace

void EndAtOnceWhenTheDisplayGoes() {
    XSetIOErrorHandler(answerLostDisplay);
}

void AnswerXErrors() {
    const char* debug = std::getenv("VANTREL_DEBUG");
    telling = debug != nullptr && *debug != '\0';
    XSetErrorHandler(answerXError);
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
