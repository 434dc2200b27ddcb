// The main window's client judged on the screen, to the pixel: where its text stands and what
// it must show, worked out from the text alone, apart from the program's own layout.
#pragma once

#include "tests/platform/sdl/x_display.h"
#include "tests/shell/known_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

using x_display::ShownWindow;

// How the design lays a document out in the main window's client: a character 16 pixels wide,
// at most 64 to a line, only whole lines of 18 pixels, and the scroll bar's room taken while the
// document has more entries than the window has lines. `left` and `top` place the client on the
// screen.
struct ClientLayout {
    int left = 0, top = 0, width = 0, height = 0;
    int charsPerLine = 0, rows = 0, entries = 0;

    bool scrolls() const { return entries > rows; }
    // The top line of the last screen, which is also the scroll bar's maximum.
    int lastTop() const { return std::max(entries - rows, 0); }
};
ClientLayout LayoutIn(const ShownWindow& main, const program_testing::KnownText& text);

// The client's pixels when it shows `text` from screen line `top` on.
std::vector<std::uint32_t> Painted(const program_testing::KnownText& text,
                                   const ClientLayout& layout, int top);
bool Shows(const x_display::Screenshot& shot, const ClientLayout& layout,
           const std::vector<std::uint32_t>& expected);
// Empty when the screen's client shows `expected`; otherwise the first pixel that is not.
std::string DifferenceOnScreen(const x_display::Screenshot& shot, const ClientLayout& layout,
                               const std::vector<std::uint32_t>& expected);

} // namespace testing_support
