/*
 * Writes a text into the requestor's property piece by piece, restarting the stall clock with
 * each.
 */
#include "sdl/x_incr_transfer.h"

#include <utility>

namespace platform::sdl {

IncrTransfer::IncrTransfer(Window requestor, Atom property, Atom type, SelectionText text)
    : requestor_(requestor), property_(property), type_(type), text_(std::move(text)) {}

bool IncrTransfer::sendNext(Display* display, std::size_t most) {
    const std::string_view piece = text_.next(most);
    XChangeProperty(display, requestor_, property_, type_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(piece.data()),
                    static_cast<int>(piece.size()));
    lastHeard_ = Clock::now();
    // The empty piece has been written too by now: it is what tells the requestor that the text is
    // complete.
    return !piece.empty();
}

} // namespace platform::sdl
