// The values a scroll bar stands for: its range and the position in it. Signed 32-bit
// throughout, so that a bar can run over every screen line of a book.
#pragma once

#include <algorithm>

namespace platform {

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int position = 0;

    // A range whose maximum does not exceed its minimum leaves nothing to scroll.
    bool scrolls() const { return maximum > minimum; }

    // Into the range when it is one (max >= min); an inverted range holds only its minimum.
    int clamped(int wanted) const {
        return maximum >= minimum ? std::clamp(wanted, minimum, maximum) : minimum;
    }
};

} // namespace platform
