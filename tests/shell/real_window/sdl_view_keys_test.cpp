// The keys that move the view in a real window, typed on the X display as a reader types them:
// each must show the book from the screen line a reader expects, to the pixel, and a key held
// down must go on moving it as the display repeats it.
#include "tests/support/reader_moves.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testing_support::ClientLayout;
using testing_support::Move;
using testing_support::Painted;
using testing_support::RealWindowTest;
using testing_support::Shows;
using x_display::Screenshot;

struct Press {
    const char* keys; // as xdotool names them
    Move move;
};

// From the top: on by pages and lines, back, to the end and to the start again, every key of
// the table at least once.
const Press kPresses[] = {
    {"Next", Move::PageDown},      {"Next", Move::PageDown},   {"Down", Move::LineDown},
    {"Prior", Move::PageUp},       {"Up", Move::LineUp},       {"space", Move::PageDown},
    {"shift+space", Move::PageUp}, {"End", Move::Last},        {"Next", Move::PageDown},
    {"Down", Move::LineDown},      {"ctrl+Home", Move::First}, {"Up", Move::LineUp},
    {"ctrl+End", Move::Last},      {"Home", Move::First},
};

class RealWindowKeys : public RealWindowTest {
  protected:
    // The screen line at or past `least` that the client shows the book from.
    std::optional<int> shownTop(const Screenshot& shot, int least) const {
        for (int candidate = least; candidate <= layout.lastTop(); ++candidate)
            if (Shows(shot, layout, Painted(novel.text, layout, candidate)))
                return candidate;
        return std::nullopt;
    }

    ClientLayout layout;
    int top = 0;
};

TEST_F(RealWindowKeys, EveryKeyShowsTheLineAReaderExpectsAndAHeldKeyRepeats) {
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, novel, true));
    layout = testing_support::LayoutIn(*main, novel.text);
    ASSERT_GT(layout.lastTop(), 3 * layout.rows) << "the book must run to several screens";
    expectText(*main, novel, 0);
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.keys);
        desktop().key(press.keys);
        top = testing_support::TopAfter(press.move, top, layout.rows, layout.lastTop());
        expectText(*main, novel, top);
        if (HasFatalFailure())
            return;
    }
    // Held, Down goes on past the line a press moves, as the display repeats it.
    desktop().xdotool("keydown Down");
    std::optional<int> held;
    waitUntil([&](const Screenshot& shot) {
        held = shownTop(shot, top + 3);
        return held.has_value();
    });
    desktop().xdotool("keyup Down");
    EXPECT_TRUE(held) << "a held Down does not move the view on";
    closeAndExpectExitZero();
}

} // namespace
