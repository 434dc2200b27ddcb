// One paste of ours too large for a single request, given by the INCR protocol: the requestor
// deletes the property each time it has read it, and each delete is answered with the next
// piece, the last one empty.
#pragma once

#include "sdl/x_selection_text.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>

namespace platform::sdl {

class IncrTransfer {
  public:
    using Clock = std::chrono::steady_clock;
    // A requestor that has not taken a piece for this long is taken to have gone.
    static constexpr auto kPatience = std::chrono::seconds(5);

    IncrTransfer(Window requestor, Atom property, Atom type, SelectionText text);

    Window requestor() const { return requestor_; }
    Atom property() const { return property_; }
    // The moment it counts as stalled.
    Clock::time_point givenUpAt() const { return lastHeard_ + kPatience; }

    // The requestor took the last piece: the next one, of at most `most` bytes, goes into the
    // property. False once that was the empty one that ends the transfer.
    bool sendNext(Display* display, std::size_t most);

  private:
    Window requestor_;
    Atom property_;
    Atom type_;
    SelectionText text_;
    Clock::time_point lastHeard_ = Clock::now();
};

} // namespace platform::sdl
