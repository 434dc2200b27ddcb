// Selecting with the mouse in a real window: the viewer as a process of its own on an X server
// of the test's own, the drag made with xdotool, and the marked characters judged on the screen
// (white on red), from documents whose screen lines are known by construction. Held out of the
// window at the right, the selection ends at the end of the screen line; held past the bottom or
// the top edge, the view scrolls on to the book's end or start, the selection with it.
#include "document/viewfigures.h"
#include "platform/win.h"
#include "tests/support/painted_text.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing_support::ClientLayout;
using testing_support::LayoutIn;
using testing_support::RealWindowTest;
using testing_support::ShownWindow;
using x_display::Screenshot;

// A place on the book's screen lines: the line, and the cell in it.
using Place = std::pair<int, int>;

int Characters(const std::string& screenLine) {
    int count = 0;
    for (std::size_t i = 0; i < screenLine.size(); ++count)
        i += static_cast<unsigned char>(screenLine[i]) >= 0xA1 ? 2 : 1;
    return count;
}

// The GB2312 bytes of characters as UTF-8.
std::string Utf8(const std::string& gb2312) {
    std::u16string wide(gb2312.size(), u'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_GB2312, 0, gb2312.data(), static_cast<int>(gb2312.size()),
                            wide.data(), static_cast<int>(wide.size()))));
    std::string utf8(4 * wide.size(), '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// What another X program on `display` pastes from `selection`, once it is `wanted` or after a
// while.
std::string PastedElsewhere(const std::string& display, const std::string& selection,
                            const std::string& wanted) {
    std::string pasted;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pasted = x_display::output("DISPLAY=" + display + " xclip -o -selection " + selection +
                                   " 2>/dev/null");
        if (pasted == wanted)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pasted;
}

class RealSelection : public RealWindowTest {
  protected:
    // The client showing the chapter from `top`, with the characters from `from` up to `to` white
    // on red: a glyph's 16 rows turned over in each of their cells.
    std::vector<std::uint32_t> marked(const ClientLayout& layout, int top, Place from, Place to) {
        std::vector<std::uint32_t> pixels = testing_support::Painted(chapter.text, layout, top);
        const auto lines = chapter.text.screenLines(layout.charsPerLine);
        for (int row = 0; row < layout.rows && top + row < static_cast<int>(lines.size()); ++row) {
            const int line = top + row;
            const int count = Characters(lines[static_cast<std::size_t>(line)]);
            for (int cell = 0; cell < count; ++cell) {
                const Place here{line, cell};
                if (here < from || !(here < to))
                    continue;
                for (int y = row * yPixelPerChar; y < row * yPixelPerChar + 16; ++y)
                    for (int x = cell * xPixelPerChar; x < (cell + 1) * xPixelPerChar; ++x) {
                        std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * layout.width +
                                                      static_cast<std::size_t>(x)];
                        pixel = pixel == testing_support::kInk ? testing_support::kPaper
                                                               : testing_support::kInk;
                    }
            }
        }
        return pixels;
    }
    void expectMarked(const ClientLayout& layout, int top, Place from, Place to,
                      const std::string& what) {
        const auto expected = marked(layout, top, from, to);
        const Screenshot shown = waitUntil(
            [&](const Screenshot& shot) { return testing_support::Shows(shot, layout, expected); });
        EXPECT_EQ(testing_support::DifferenceOnScreen(shown, layout, expected), "") << what;
    }
    static int screenX(const ClientLayout& layout, int cell) {
        return layout.left + cell * xPixelPerChar + xPixelPerChar / 2;
    }
    static int screenY(const ClientLayout& layout, int row) {
        return layout.top + row * yPixelPerChar + yPixelPerChar / 2;
    }
};

TEST_F(RealSelection, ADragMarksTheCharactersAndPastAnEdgeTheViewScrollsOn) {
    start("chapters");
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, chapter, false));
    expectText(*main, chapter, 0);
    const ClientLayout layout = LayoutIn(*main, chapter.text);
    ASSERT_TRUE(layout.scrolls());

    // Within the screen, backwards.
    desktop().press(screenX(layout, 5), screenY(layout, 3));
    desktop().moveTo(screenX(layout, 4), screenY(layout, 2));
    desktop().moveTo(screenX(layout, 3), screenY(layout, 1));
    desktop().release(screenX(layout, 3), screenY(layout, 1));
    expectMarked(layout, 0, {1, 3}, {3, 5}, "a drag backwards over three lines");

    // Four characters of a line, copied by Ctrl+C and pasted by another program from the
    // clipboard and from the primary selection: the file's characters, not their full-width
    // forms.
    desktop().press(screenX(layout, 0), screenY(layout, 1));
    desktop().moveTo(screenX(layout, 2), screenY(layout, 1));
    desktop().release(screenX(layout, 4), screenY(layout, 1));
    expectMarked(layout, 0, {1, 0}, {1, 4}, "four characters of a line");
    ASSERT_EQ(x_display::run("command -v xclip >/dev/null"), 0)
        << "xclip is missing: scripts/setup.sh installs it";
    desktop().key("ctrl+c");
    const std::string line = chapter.text.screenLines(layout.charsPerLine)[1];
    std::string four;
    for (std::size_t at = 0; Characters(four) < 4;) {
        const std::size_t size = static_cast<unsigned char>(line[at]) >= 0xA1 ? 2 : 1;
        four += line.substr(at, size);
        at += size;
    }
    EXPECT_EQ(PastedElsewhere(desktop().display(), "clipboard", Utf8(four)), Utf8(four));
    EXPECT_EQ(PastedElsewhere(desktop().display(), "primary", Utf8(four)), Utf8(four));

    // Pulled out of the window at the right past a wrapped screen line, the mouse held: the
    // selection ends at the end of that screen line, not at the cell under the pointer on the
    // next.
    // A full screen line that the next, not empty, goes on from.
    const auto lines = chapter.text.screenLines(layout.charsPerLine);
    const auto count = [&](int line) { return Characters(lines[static_cast<std::size_t>(line)]); };
    int wrapped = 0;
    while (wrapped + 2 < layout.rows &&
           (count(wrapped) < layout.charsPerLine || count(wrapped + 1) == 0))
        ++wrapped;
    ASSERT_TRUE(count(wrapped) == layout.charsPerLine && count(wrapped + 1) > 0)
        << "no screen line on the first screen wraps onto characters";
    const int outside = main->x + main->width + 3 * xPixelPerChar;
    desktop().press(screenX(layout, 2), screenY(layout, wrapped));
    desktop().moveTo(layout.left + layout.width - 1, screenY(layout, wrapped));
    desktop().moveTo(outside, screenY(layout, wrapped));
    expectMarked(layout, 0, {wrapped, 2}, {wrapped, layout.charsPerLine},
                 "held out of the window at the right");
    desktop().release(outside, screenY(layout, wrapped));
    expectMarked(layout, 0, {wrapped, 2}, {wrapped, layout.charsPerLine},
                 "let go out of the window at the right");

    // Held below the window: on to the end of the book, everything from the press marked.
    desktop().press(screenX(layout, 0), screenY(layout, 0));
    desktop().moveTo(screenX(layout, 2), layout.top + layout.height + 40);
    const int entries = layout.entries;
    expectMarked(layout, layout.lastTop(), {0, 0}, {entries, 0}, "held past the bottom edge");
    desktop().release(screenX(layout, 2), layout.top + layout.height + 40);

    // Held above the text, over the menu bar: back to the start, from the press to the cell
    // under the pointer on the first line.
    const int pressed = layout.lastTop() + 2;
    desktop().press(screenX(layout, 2), screenY(layout, 2));
    desktop().moveTo(screenX(layout, 6), layout.top - 6);
    expectMarked(layout, 0, {0, 6}, {pressed, 2}, "held past the top edge");
    desktop().release(screenX(layout, 6), layout.top - 6);

    // A click clears.
    desktop().click(screenX(layout, 1), screenY(layout, 1));
    expectText(*main, chapter, 0);
    closeAndExpectExitZero();
}

} // namespace
