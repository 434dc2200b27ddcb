/*
 * Plays the source side of an XDND drag over a connection of its own, opened and closed within
 * each call. DropFileOnWindow goes through the whole exchange: enter and position, a wait for the
 * target's status, then selection ownership and the drop, and a wait for the finished message.
 * While it waits, AwaitEvent also serves the target's requests for the dragged data. SendBogusDrag
 * only sends messages that name a source window nobody has, and waits for no answer from the
 * target.
 */
#include "tests/support/x11/xdnd_drop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace testing_support {

namespace {

struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;

    // With False, XInternAtom creates a name the server does not know yet, so the lookup does not
    // depend on the target having used XDND before.
    explicit Atoms(Display* display)
        : aware(XInternAtom(display, "XdndAware", False)),
          enter(XInternAtom(display, "XdndEnter", False)),
          position(XInternAtom(display, "XdndPosition", False)),
          status(XInternAtom(display, "XdndStatus", False)),
          drop(XInternAtom(display, "XdndDrop", False)),
          finished(XInternAtom(display, "XdndFinished", False)),
          selection(XInternAtom(display, "XdndSelection", False)),
          actionCopy(XInternAtom(display, "XdndActionCopy", False)),
          uriList(XInternAtom(display, "text/uri-list", False)) {}
};

void Send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the server delivers the event to the client that created the target
    // window, whatever input that client has selected.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// The next event for the source window that `wanted` takes, within a few seconds; answering
// the target's request for the dragged data on the way.
template <class Wanted>
bool AwaitEvent(Display* display, Window source, const Atoms& atoms, const std::string& uri,
                Wanted wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // XPending does not block, so the deadline still holds when the target stays silent;
        // XNextEvent alone would wait for ever.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // The target asks for the data between the drop and its finished message, so a request
            // left unanswered here would hold up the very message being awaited.
            if (event.type == SelectionRequest && event.xselectionrequest.owner == source) {
                const XSelectionRequestEvent& request = event.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.time = request.time;
                // None tells the requestor that the conversion was refused; it stays so for every
                // type but text/uri-list.
                reply.xselection.property = None;
                if (request.target == atoms.uriList) {
                    XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8,
                                    PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(uri.data()),
                                    static_cast<int>(uri.size()));
                    reply.xselection.property = request.property;
                }
                // The notice goes out after the property is written, since the requestor reads the
                // property once it is told.
                XSendEvent(display, request.requestor, False, NoEventMask, &reply);
                XFlush(display);
            }
            if (wanted(event))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

// A display that cannot be opened gives an empty pointer, which both callers test before any other
// X call.
Connection connect(const std::string& name) {
    return {XOpenDisplay(name.c_str()), XCloseDisplay};
}

// A window id that no client of the display has been given: the server hands each client ids
// under its own base, and no base reaches this high.
constexpr Window kNobodysWindow = 0x1FFFFFFF;
constexpr Atom kNoAtom = 0x7FFFFFF;
constexpr long kVersion = 5;

} // namespace

bool SendBogusDrag(const std::string& displayName, unsigned long target, int x, int y,
                   BogusDrag drag) {
    const Connection display = connect(displayName);
    if (!display)
        return false;
    Display* d = display.get();
    const Atoms atoms(d);
    const auto source = static_cast<long>(kNobodysWindow);
    switch (drag) {
    case BogusDrag::TypesFromNowhere:
        // The version sits in the top byte and bit 0 says there are more than three types: 5 << 24
        // | 1 is 0x5000001.
        Send(d, target, atoms.enter, source, kVersion << 24 | 1, None, None, None);
        break;
    case BogusDrag::TypeThatIsNoAtom:
        Send(d, target, atoms.enter, source, kVersion << 24, static_cast<long>(kNoAtom), None,
             None);
        break;
    case BogusDrag::DropFromNowhere:
        Send(d, target, atoms.enter, source, kVersion << 24, static_cast<long>(atoms.uriList), None,
             None);
        Send(d, target, atoms.position, source, 0, (x << 16) | y, CurrentTime,
             static_cast<long>(atoms.actionCopy));
        Send(d, target, atoms.drop, source, 0, CurrentTime, None, None);
        break;
    }
    // Returns once the server has processed the messages, before the connection closes; the target
    // may not have handled them yet.
    XSync(d, False);
    return true;
}

bool DropFileOnWindow(const std::string& displayName, unsigned long target, int x, int y,
                      const std::string& path) {
    const Connection display = connect(displayName);
    if (!display)
        return false;
    Display* d = display.get();
    const Atoms atoms(d);
    // Never mapped: it serves as the address for the target's replies and as the selection's
    // owner.
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const std::string uri = "file://" + path + "\r\n";
    const auto isMessage = [](const XEvent& event, Atom type) {
        return event.type == ClientMessage && event.xclient.message_type == type;
    };

    Send(d, target, atoms.enter, static_cast<long>(source), kVersion << 24,
         static_cast<long>(atoms.uriList), None, None);
    // The point is packed as x in the high 16 bits and y in the low: (300, 200) becomes
    // 0x012C00C8.
    Send(d, target, atoms.position, static_cast<long>(source), 0, (x << 16) | y, CurrentTime,
         static_cast<long>(atoms.actionCopy));
    bool accepted = false;
    const bool answered = AwaitEvent(d, source, atoms, uri, [&](const XEvent& event) {
        if (!isMessage(event, atoms.status))
            return false;
        // Bit 0 of the status is the target's consent. A refusal ends the wait as well, and then
        // no drop is sent.
        accepted = (event.xclient.data.l[1] & 1) != 0;
        return true;
    });
    bool finished = false;
    if (answered && accepted) {
        // Ownership comes before the drop, because the target answers the drop by asking the
        // selection's owner for the data.
        XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
        Send(d, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, None, None);
        finished = AwaitEvent(d, source, atoms, uri, [&](const XEvent& event) {
            return isMessage(event, atoms.finished);
        });
    }
    XDestroyWindow(d, source);
    XFlush(d);
    return finished;
}

} // namespace testing_support
