#include "sdl/x_selection_server.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform::sdl {

namespace {

// A piece of a paste, whatever the server would take: small enough that the requestor's own
// reading of it is quick, large enough that a book goes in a few hundred of them.
constexpr std::size_t kMostPiece = 256 << 10;
// What a ChangeProperty request holds besides its data, with room to spare.
constexpr std::size_t kRequestHeader = 1024;

// The server's clock is 32 bits of milliseconds and wraps.
bool before(Time earlier, Time later) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(earlier) -
                                     static_cast<std::uint32_t>(later)) < 0;
}

std::size_t mostPerRequest(Display* display) {
    long units = XExtendedMaxRequestSize(display);
    if (units == 0)
        units = XMaxRequestSize(display);
    return std::min(kMostPiece, static_cast<std::size_t>(units) * 4 - kRequestHeader);
}

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

} // namespace

XSelectionServer::XSelectionServer(Display* display)
    : display_(display),
      window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
      mostPerRequest_(mostPerRequest(display)), clipboard_(atom(display, "CLIPBOARD")),
      targets_(atom(display, "TARGETS")), timestamp_(atom(display, "TIMESTAMP")),
      utf8_(atom(display, "UTF8_STRING")), text_(atom(display, "TEXT")),
      incr_(atom(display, "INCR")), stamp_(atom(display, "VANTREL_SELECTION_TIME")) {
    // The server's time comes as the time of a change to a property of our own window.
    XSelectInput(display_, window_, PropertyChangeMask);
}

XSelectionServer::~XSelectionServer() {
    // What the selections still are goes with the window.
    XDestroyWindow(display_, window_);
}

void XSelectionServer::hold(std::shared_ptr<const std::string> text) {
    const std::lock_guard lock(lock_);
    for (Held& selection : held_)
        selection = Held{text, std::nullopt};
}

std::shared_ptr<const std::string> XSelectionServer::clipboardText() const {
    const std::lock_guard lock(lock_);
    return held_[0].text;
}

XSelectionServer::Held* XSelectionServer::held(Atom selection) {
    if (selection == clipboard_)
        return &held_[0];
    if (selection == XA_PRIMARY)
        return &held_[1];
    return nullptr;
}

Time XSelectionServer::serverTime() {
    XChangeProperty(display_, window_, stamp_, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    struct Wanted {
        Window window;
        Atom property;
    } wanted{window_, stamp_};
    XEvent event;
    XIfEvent(
        display_, &event,
        [](Display*, XEvent* seen, XPointer argument) -> Bool {
            const auto* wanted = reinterpret_cast<const Wanted*>(argument);
            return seen->type == PropertyNotify && seen->xproperty.window == wanted->window &&
                   seen->xproperty.atom == wanted->property;
        },
        reinterpret_cast<XPointer>(&wanted));
    return event.xproperty.time;
}

void XSelectionServer::takeOwnership() {
    const Time now = serverTime();
    for (const Atom selection : {clipboard_, Atom{XA_PRIMARY}}) {
        XSetSelectionOwner(display_, selection, window_, now);
        const bool ours = XGetSelectionOwner(display_, selection) == window_;
        const std::lock_guard lock(lock_);
        Held& it = *held(selection);
        if (ours)
            it.since = now;
        else
            it = Held{};
    }
}

void XSelectionServer::handle(const XEvent& event) {
    switch (event.type) {
    case SelectionRequest:
        answer(event.xselectionrequest);
        break;
    case SelectionClear:
        taken(event.xselectionclear);
        break;
    case PropertyNotify:
        if (event.xproperty.state == PropertyDelete)
            tookPiece(event.xproperty);
        break;
    case DestroyNotify:
        std::erase_if(transfers_, [&](const IncrTransfer& transfer) {
            return transfer.requestor() == event.xdestroywindow.window;
        });
        break;
    default:
        break;
    }
}

void XSelectionServer::answer(const XSelectionRequestEvent& request) {
    // A requestor of before ICCCM names no property: the target is the property.
    const Atom property = request.property != None ? request.property : request.target;
    // One transfer a property: a requestor that asks again into one has given up what was under
    // way there, whose next piece would otherwise follow the new answer when that is read (as
    // it would for a new program's window with a gone one's id, when we never heard it go).
    const bool gaveUp =
        std::erase_if(transfers_, [&](const IncrTransfer& transfer) {
            return transfer.requestor() == request.requestor && transfer.property() == property;
        }) > 0;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display_;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = give(request, property) ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    if (gaveUp)
        stopListeningOnceDone(request.requestor);
}

// Whether `property` of the requestor now holds what it asked for (or the start of it). MULTIPLE,
// like any target not offered, is refused, and a requestor that asked for it asks for one target
// at a time instead.
bool XSelectionServer::give(const XSelectionRequestEvent& request, Atom property) {
    std::shared_ptr<const std::string> text;
    Time since = CurrentTime;
    {
        const std::lock_guard lock(lock_);
        const Held* selection = held(request.selection);
        if (selection == nullptr || !selection->text)
            return false;
        text = selection->text;
        since = selection->since.value_or(CurrentTime);
    }
    const Window requestor = request.requestor;
    if (request.target == targets_) {
        const Atom offered[] = {targets_, timestamp_, utf8_, text_, XA_STRING};
        XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered),
                        static_cast<int>(std::size(offered)));
    } else if (request.target == timestamp_) {
        const long time = static_cast<long>(since);
        XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
    } else if (request.target == utf8_ || request.target == text_) {
        send(requestor, property, utf8_, SelectionText(std::move(text), TextForm::Utf8));
    } else if (request.target == XA_STRING) {
        send(requestor, property, XA_STRING, SelectionText(std::move(text), TextForm::Latin1));
    } else {
        return false;
    }
    return true;
}

void XSelectionServer::send(Window requestor, Atom property, Atom type, SelectionText text) {
    if (text.size() <= mostPerRequest_) {
        const std::string_view whole = text.next(mostPerRequest_);
        XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(whole.data()),
                        static_cast<int>(whole.size()));
        return;
    }
    // Its deletes tell us to go on; its end, that nobody is left to go on for.
    XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
    const long size = static_cast<long>(text.size());
    XChangeProperty(display_, requestor, property, incr_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers_.emplace_back(requestor, property, type, std::move(text));
}

void XSelectionServer::taken(const XSelectionClearEvent& clear) {
    const std::lock_guard lock(lock_);
    Held* selection = held(clear.selection);
    // A clear from before our latest taking of it (or while that is still to come) is about an
    // ownership we have already replaced.
    if (selection == nullptr || !selection->since || before(clear.time, *selection->since))
        return;
    *selection = Held{};
}

void XSelectionServer::tookPiece(const XPropertyEvent& deleted) {
    const auto transfer =
        std::find_if(transfers_.begin(), transfers_.end(), [&](const IncrTransfer& transfer) {
            return transfer.requestor() == deleted.window && transfer.property() == deleted.atom;
        });
    if (transfer == transfers_.end() || transfer->sendNext(display_, mostPerRequest_))
        return;
    transfers_.erase(transfer);
    stopListeningOnceDone(deleted.window);
}

// A window of another program: what we asked to hear of it we no longer want once none of its
// transfers is left.
void XSelectionServer::stopListeningOnceDone(Window requestor) {
    if (std::none_of(transfers_.begin(), transfers_.end(),
                     [&](const auto& transfer) { return transfer.requestor() == requestor; }))
        XSelectInput(display_, requestor, NoEventMask);
}

int XSelectionServer::dropStalledTransfers() {
    const auto now = IncrTransfer::Clock::now();
    std::vector<Window> stalled;
    std::erase_if(transfers_, [&](const IncrTransfer& transfer) {
        if (transfer.givenUpAt() > now)
            return false;
        stalled.push_back(transfer.requestor());
        return true;
    });
    for (const Window requestor : stalled)
        stopListeningOnceDone(requestor);
    if (transfers_.empty())
        return -1;
    const auto next = std::min_element(transfers_.begin(), transfers_.end(),
                                       [](const auto& one, const auto& other) {
                                           return one.givenUpAt() < other.givenUpAt();
                                       })
                          ->givenUpAt();
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

} // namespace platform::sdl
