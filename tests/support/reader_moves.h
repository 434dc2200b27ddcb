// How a reader moves through a book, and the screen line the view must then show from: worked
// out from the move alone, apart from the program's own scrolling.
#pragma once

#include <algorithm>

namespace testing_support {

// A line or a page at a time, or to either end.
enum class Move { LineUp, LineDown, PageUp, PageDown, First, Last };

// Where a reader expects the view after `move`, made `times` times from the screen line `top`
// with `rows` lines shown: never above the first screen line nor past the last screen, whose top
// is `last`.
inline int TopAfter(Move move, int top, int rows, int last, int times = 1) {
    for (int n = 0; n < times; ++n) {
        switch (move) {
        case Move::LineUp:
            top = std::max(top - 1, 0);
            break;
        case Move::LineDown:
            top = std::min(top + 1, last);
            break;
        case Move::PageUp:
            top = std::max(top - rows, 0);
            break;
        case Move::PageDown:
            top = std::min(top + rows, last);
            break;
        case Move::First:
            top = 0;
            break;
        case Move::Last:
            top = last;
            break;
        }
    }
    return top;
}

} // namespace testing_support
