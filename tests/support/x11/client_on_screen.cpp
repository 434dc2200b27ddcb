/*
 * Works out from a window's place and a known text which pixels the client must hold, then
 * compares them with a screenshot. LayoutIn gives the geometry the other functions share, Painted
 * turns it into an expected image, and Shows and DifferenceOnScreen hold that image against the
 * screen. The same layout must serve for painting and comparing, since its width is the stride of
 * the pixel vector.
 */
#include "tests/support/x11/client_on_screen.h"

#include "document/viewfigures.h"
#include "platform/base/metrics.h"
#include "tests/support/painted_text.h"

namespace testing_support {

using x_display::Screenshot;

ClientLayout LayoutIn(const ShownWindow& main, const program_testing::KnownText& text) {
    ClientLayout layout{main.x, main.y + platform::kMenuBarHeight, main.width,
                        main.height - platform::kMenuBarHeight};
    // Integer division drops a partly visible line: 100 pixels at 18 a line give 5 rows.
    layout.rows = layout.height / yPixelPerChar;
    const auto layOut = [&] {
        layout.charsPerLine = std::min(layout.width / xPixelPerChar, nMaxCharPerLine);
        layout.entries = text.entries(layout.charsPerLine);
    };
    layOut();
    // The bar narrows the client, which can lower the characters per line and so change the
    // entries; both are counted again.
    if (layout.scrolls()) {
        layout.width -= platform::kScrollBarWidth;
        layOut();
    }
    return layout;
}

std::vector<std::uint32_t> Painted(const program_testing::KnownText& text,
                                   const ClientLayout& layout, int top) {
    const std::vector<std::string> all = text.screenLines(layout.charsPerLine);
    std::vector<std::string> shown;
    // A short text stops the loop early, leaving fewer lines than rows. `top` indexes directly, so
    // it must not be negative.
    for (int n = top; n < top + layout.rows && n < static_cast<int>(all.size()); ++n)
        shown.push_back(all[static_cast<std::size_t>(n)]);
    return PaintedLines(shown, layout.width, layout.height);
}

bool Shows(const Screenshot& shot, const ClientLayout& layout,
           const std::vector<std::uint32_t>& expected) {
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            if (shot.at(layout.left + x, layout.top + y) !=
                expected[static_cast<std::size_t>(y) * layout.width + x])
                return false;
    return true;
}

std::string DifferenceOnScreen(const Screenshot& shot, const ClientLayout& layout,
                               const std::vector<std::uint32_t>& expected) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(expected.size());
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            pixels.push_back(shot.at(layout.left + x, layout.top + y));
    return FirstDifference(expected, pixels, layout.width, layout.height);
}

} // namespace testing_support
