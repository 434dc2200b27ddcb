/*
 * Plays the requestor's side of an X selection transfer over its own connection. ask() has the
 * owner put its answer in one property of a private window and reads it; for an INCR answer,
 * nextPiece() or rest() then takes the pieces. Reading deletes the property, which tells the owner
 * to send the next piece, so each read drives the transfer on. Xlib calls here use the connection
 * unchecked, so connected() must hold before asking.
 */
#include "tests/support/x11/pasting_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

namespace testing_support {

using Clock = std::chrono::steady_clock;

PastingClient::PastingClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr)
        return;
    // The window is never mapped; it serves only to hold the property and receive events.
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    // An INCR answer's pieces come as new values of the property.
    XSelectInput(display_, window_, PropertyChangeMask);
    property_ = XInternAtom(display_, "PASTED", False);
}

PastingClient::~PastingClient() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

// The next event of `type` that is about our window (for PropertyNotify, a new value of our
// property), waited for on the connection; the others are passed over.
bool PastingClient::waitFor(int type, std::chrono::milliseconds patience, void* into) {
    auto* event = static_cast<XEvent*>(into);
    const auto deadline = Clock::now() + patience;
    for (;;) {
        // The queue is emptied before polling, because Xlib may already have read events off the
        // socket, and poll would not wake for those. XPending also flushes requests still
        // buffered, such as the conversion ask() makes.
        while (XPending(display_) > 0) {
            XNextEvent(display_, event);
            if (event->type != type)
                continue;
            // Our own deletions raise PropertyNotify too, with state PropertyDelete; taking one
            // for a piece would read an absent property.
            if (type != PropertyNotify ||
                (event->xproperty.atom == property_ && event->xproperty.state == PropertyNewValue))
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is reckoned from one deadline, so passed-over events do not prolong the
        // wait.
        if (left.count() <= 0)
            return false;
        pollfd wait{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(left.count()));
    }
}

PastingClient::Answer PastingClient::readAndDelete() {
    Answer answer;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Everything at once: the pieces come in sizes the server takes in one request.
    if (XGetWindowProperty(display_, window_, property_, 0, 1L << 28, True, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success)
        return answer;
    if (type != None) {
        char* name = XGetAtomName(display_, type);
        answer.type = name;
        XFree(name);
    }
    // Xlib hands over 32-bit items as longs, whatever a long's size: where it is 8 bytes, 3 items
    // fill 24.
    const std::size_t itemSize = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    if (data != nullptr) {
        answer.data.assign(reinterpret_cast<const char*>(data), items * itemSize);
        if (answer.type == "INCR" && items == 1)
            answer.incrSize = *reinterpret_cast<const long*>(data);
        XFree(data);
    }
    return answer;
}

std::optional<PastingClient::Answer> PastingClient::ask(const std::string& selection,
                                                        const std::string& target,
                                                        std::chrono::milliseconds patience) {
    XConvertSelection(display_, XInternAtom(display_, selection.c_str(), False),
                      XInternAtom(display_, target.c_str(), False), property_, window_,
                      CurrentTime);
    XEvent event;
    if (!waitFor(SelectionNotify, patience, &event))
        return std::nullopt;
    // A refusal is an Answer with an empty type, distinct from the nullopt of a timeout.
    if (event.xselection.property == None)
        return Answer{};
    return readAndDelete();
}

// The new-value event of the INCR announcement itself comes before SelectionNotify and is dropped
// while ask() waits, so the first event seen here belongs to a piece.
std::optional<std::string> PastingClient::nextPiece(std::chrono::milliseconds patience) {
    XEvent event;
    if (!waitFor(PropertyNotify, patience, &event))
        return std::nullopt;
    return readAndDelete().data;
}

// `patience` applies to each piece, not the whole. Pieces "ab", "c" and "" give "abc"; a timeout
// discards what was gathered.
std::optional<std::string> PastingClient::rest(std::chrono::milliseconds patience) {
    std::string whole;
    for (;;) {
        const auto piece = nextPiece(patience);
        if (!piece)
            return std::nullopt;
        if (piece->empty())
            return whole;
        whole += *piece;
    }
}

} // namespace testing_support
