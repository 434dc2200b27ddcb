#include "sdl/x_selection_owner.h"

#include "sdl/sdl_x_errors.h"
#include "sdl/x_event_wait.h"
#include "sdl/x_selection_server.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform::sdl {

void XSelectionOwner::Connection::operator()(Display* display) const {
    // The errors that the last requests still bring (a requestor's window gone) come in while
    // they are passed over, not once Xlib's fatal answer would be theirs again.
    XSync(display, False);
    StopPassingOverErrorsOn(display);
    XCloseDisplay(display);
}

XSelectionOwner::Pipe::Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    read_ = ends[0];
    write_ = ends[1];
}

XSelectionOwner::Pipe::~Pipe() {
    if (!made())
        return;
    ::close(read_);
    ::close(write_);
}

// A pipe already full wakes the thread all the same.
void XSelectionOwner::Pipe::poke() const {
    const char byte = 1;
    while (::write(write_, &byte, 1) < 0 && errno == EINTR) {
    }
}

void XSelectionOwner::Pipe::drain() const {
    char bytes[64];
    for (;;) {
        const ssize_t got = ::read(read_, bytes, sizeof bytes);
        if (got == 0 || (got < 0 && errno != EINTR))
            return;
    }
}

XSelectionOwner::XSelectionOwner(Display* display, Key)
    : display_(display), server_(std::make_unique<XSelectionServer>(display)) {}

std::unique_ptr<XSelectionOwner> XSelectionOwner::Open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    // Another program's window that we write to may be gone at any moment.
    PassOverErrorsOn(display);
    auto owner = std::make_unique<XSelectionOwner>(display, Key{});
    if (!owner->wake_.made())
        return nullptr;
    try {
        owner->thread_ = std::thread(&XSelectionOwner::serve, owner.get());
    } catch (const std::system_error&) {
        return nullptr;
    }
    return owner;
}

XSelectionOwner::~XSelectionOwner() {
    if (!thread_.joinable())
        return;
    stopping_ = true;
    wake_.poke();
    thread_.join();
}

void XSelectionOwner::offer(std::string text) {
    server_->hold(std::make_shared<const std::string>(std::move(text)));
    std::unique_lock lock(ownership_);
    const std::uint64_t offer = ++offers_;
    wake_.poke();
    owned_.wait_for(lock, std::chrono::seconds(1), [&] { return taken_ >= offer; });
}

std::shared_ptr<const std::string> XSelectionOwner::clipboardText() const {
    return server_->clipboardText();
}

// The connection is this thread's alone from the start to the stop.
void XSelectionOwner::serve() {
    Display* display = display_.get();
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            server_->handle(event);
        }
        // What came in while the last were answered and the stalled dropped is answered at
        // once, not after the next transfer's patience has run out.
        const XWaitEnd end =
            WaitForXEvents(display, wake_.readEnd(), server_->dropStalledTransfers());
        if (end == XWaitEnd::Failed)
            return;
        if (end == XWaitEnd::Woken)
            wake_.drain();
        if (stopping_)
            return;
        std::uint64_t offered = 0;
        {
            const std::lock_guard lock(ownership_);
            offered = offers_;
        }
        if (offered > taken_) {
            server_->takeOwnership();
            {
                const std::lock_guard lock(ownership_);
                taken_ = offered;
            }
            owned_.notify_all();
        }
    }
}

} // namespace platform::sdl
