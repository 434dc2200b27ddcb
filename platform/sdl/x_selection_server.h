// What makes us the owner of CLIPBOARD and PRIMARY on a connection of our own, and the answers
// to the programs that paste from them: TARGETS, TIMESTAMP, UTF8_STRING, TEXT and STRING, the
// large ones by INCR, each requestor on its own transfer.
#pragma once

#include "sdl/x_incr_transfer.h"

#include <X11/Xlib.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

class XSelectionServer {
  public:
    // A window of its own on `display` to own the selections with.
    explicit XSelectionServer(Display* display);
    ~XSelectionServer();
    XSelectionServer(const XSelectionServer&) = delete;
    XSelectionServer& operator=(const XSelectionServer&) = delete;

    // From any thread. The text is both selections' from now on, to our own paste at once and
    // to other programs once takeOwnership has made it so on the server.
    void hold(std::shared_ptr<const std::string> text);
    // From any thread: CLIPBOARD's text while it is ours, else nothing.
    std::shared_ptr<const std::string> clipboardText() const;

    // The rest only on the thread that owns the connection.
    void takeOwnership();
    void handle(const XEvent& event);
    // Transfers whose requestor stopped taking its pieces are dropped; how long until the next
    // one would be (-1: none under way), in milliseconds, for the wait on the connection.
    int dropStalledTransfers();

  private:
    struct Held {
        std::shared_ptr<const std::string> text;
        // The server's time from which we own it; nothing while that is still to be asked.
        std::optional<Time> since;
    };

    Held* held(Atom selection);
    Time serverTime();
    void answer(const XSelectionRequestEvent& request);
    bool give(const XSelectionRequestEvent& request, Atom property);
    void send(Window requestor, Atom property, Atom type, SelectionText text);
    void taken(const XSelectionClearEvent& clear);
    void tookPiece(const XPropertyEvent& deleted);
    void stopListeningOnceDone(Window requestor);

    Display* display_;
    Window window_;
    // The most bytes one piece of a paste puts in a request.
    std::size_t mostPerRequest_;
    Atom clipboard_, targets_, timestamp_, utf8_, text_, incr_, stamp_;

    mutable std::mutex lock_;
    std::array<Held, 2> held_; // CLIPBOARD, PRIMARY

    std::vector<IncrTransfer> transfers_;
};

} // namespace platform::sdl
