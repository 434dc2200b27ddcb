// The viewer's scroll bar in a real window, worked with the mouse as a reader works it: an arrow
// click moves one line, a held arrow moves on, the shaft moves a page, the thumb dragged to the
// end shows the last screen. After every gesture the client must show the book from the screen
// line a reader expects, to the pixel, with the thumb drawn there; the book's screen lines are
// known by construction.
#include "tests/support/bar_on_screen.h"
#include "tests/support/case_names.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using platform::ScrollBarZone;
using testing_support::BarOnScreen;
using testing_support::ClientLayout;
using testing_support::Painted;
using testing_support::RealWindowTest;
using testing_support::ScreenPoint;
using testing_support::Shows;
using x_display::Screenshot;

enum class Gesture { UpArrow, DownArrow, ShaftBelow, ShaftAbove, HeldDownArrow, ThumbToEnd };

struct BarUse {
    const char* what;
    std::vector<Gesture> gestures;
};
void PrintTo(const BarUse& use, std::ostream* out) {
    *out << use.what;
}

// How far a held arrow must have moved the view before it is let go: more than a click does.
constexpr int kHeldLines = 4;

class RealWindowScrollBar : public RealWindowTest, public ::testing::WithParamInterface<BarUse> {
  protected:
    // Where a reader expects the view after a gesture: a line or a page at a time, never above
    // the first screen line nor past the last screen. A held arrow has said where it stopped.
    int topAfter(Gesture gesture) const {
        switch (gesture) {
        case Gesture::UpArrow:
            return std::max(top - 1, 0);
        case Gesture::DownArrow:
            return std::min(top + 1, layout.lastTop());
        case Gesture::ShaftAbove:
            return std::max(top - layout.rows, 0);
        case Gesture::ShaftBelow:
            return std::min(top + layout.rows, layout.lastTop());
        case Gesture::ThumbToEnd:
            return layout.lastTop();
        case Gesture::HeldDownArrow:
            break;
        }
        return top;
    }

    void perform(Gesture gesture) {
        const BarOnScreen bar(layout, top);
        const auto clickOn = [&](ScrollBarZone zone) {
            const ScreenPoint at = bar.middleOf(zone);
            desktop().click(at.x, at.y);
        };
        switch (gesture) {
        case Gesture::UpArrow:
            return clickOn(ScrollBarZone::LineUp);
        case Gesture::DownArrow:
            return clickOn(ScrollBarZone::LineDown);
        case Gesture::ShaftAbove:
            return clickOn(ScrollBarZone::PageUp);
        case Gesture::ShaftBelow:
            return clickOn(ScrollBarZone::PageDown);
        case Gesture::HeldDownArrow:
            return holdTheDownArrow(bar);
        case Gesture::ThumbToEnd:
            return dragTheThumbToTheEnd(bar);
        }
    }

    // Held, the arrow moves the view on past the line of a click. Once it is drawn raised again
    // the release has been taken and nothing moves any more: the thumb then tells where the
    // view stopped.
    void holdTheDownArrow(const BarOnScreen& bar) {
        const ScreenPoint arrow = bar.middleOf(bar.shape.downArrow());
        desktop().press(arrow.x, arrow.y);
        std::optional<int> held;
        waitUntil([&](const Screenshot& shot) {
            held = shownTop(shot, top + kHeldLines);
            return held.has_value();
        });
        desktop().release(arrow.x, arrow.y);
        ASSERT_TRUE(held) << "a held arrow does not move the view on";
        const auto let = [&](const Screenshot& shot) {
            return bar.raisedAt(shot, bar.shape.downArrow().top);
        };
        const Screenshot after = waitUntil(let);
        ASSERT_TRUE(let(after)) << "the arrow stays pushed in after it is let go";
        for (int stopped = *held; stopped <= layout.lastTop(); ++stopped)
            if (BarOnScreen(layout, stopped).thumbShown(after)) {
                top = stopped;
                return;
            }
        FAIL() << "after the release the thumb stands at no line at or past " << *held;
    }
    // While the thumb is dragged the view stays; let go at the end, it shows the last screen.
    void dragTheThumbToTheEnd(const BarOnScreen& bar) {
        const ScreenPoint grip = bar.middleOf(bar.shape.thumbAt(bar.shape.thumbTop()));
        const int end = bar.top + bar.shape.height() - 1;
        desktop().press(grip.x, grip.y);
        desktop().moveTo(grip.x, end);
        const auto atTheEnd = [&](const Screenshot& shot) {
            return bar.raisedAt(shot, bar.shape.lastThumbTop());
        };
        const Screenshot dragged = waitUntil(atTheEnd);
        EXPECT_TRUE(atTheEnd(dragged)) << "the thumb does not follow the drag";
        EXPECT_TRUE(Shows(dragged, layout, Painted(novel.text, layout, top)))
            << "the view moves before the thumb is let go";
        desktop().release(grip.x, end);
    }

    // The screen line at or past `least` that the client shows the book from, with the thumb
    // standing there.
    std::optional<int> shownTop(const Screenshot& shot, int least) const {
        for (int candidate = least; candidate <= layout.lastTop(); ++candidate)
            if (BarOnScreen(layout, candidate).thumbShown(shot) &&
                Shows(shot, layout, Painted(novel.text, layout, candidate)))
                return candidate;
        return std::nullopt;
    }

    ClientLayout layout;
    int top = 0; // where the view should stand, carried from gesture to gesture
};

TEST_P(RealWindowScrollBar, ShowsTheBookFromTheLineAReaderExpects) {
    start();
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    ASSERT_TRUE(open(*main, novel, true));
    layout = testing_support::LayoutIn(*main, novel.text);
    ASSERT_GT(layout.lastTop(), 3 * layout.rows) << "the book must run to several screens";
    expectText(*main, novel, 0);
    for (const Gesture gesture : GetParam().gestures) {
        perform(gesture);
        if (HasFatalFailure())
            return;
        top = topAfter(gesture);
        expectText(*main, novel, top);
        const BarOnScreen bar(layout, top);
        const auto thumbThere = [&](const Screenshot& shot) { return bar.thumbShown(shot); };
        EXPECT_TRUE(thumbThere(waitUntil(thumbThere))) << "the thumb is not at " << top;
    }
    closeAndExpectExitZero();
}

const BarUse kBarUses[] = {
    {"the down arrow, a line a click", {Gesture::DownArrow, Gesture::DownArrow}},
    {"the up arrow, a line back", {Gesture::DownArrow, Gesture::DownArrow, Gesture::UpArrow}},
    {"the up arrow at the top moves nothing", {Gesture::UpArrow}},
    {"the shaft below the thumb, a page a click", {Gesture::ShaftBelow, Gesture::ShaftBelow}},
    {"the shaft above the thumb, a page back",
     {Gesture::ShaftBelow, Gesture::ShaftBelow, Gesture::ShaftAbove}},
    {"a held arrow moves on while held", {Gesture::HeldDownArrow, Gesture::DownArrow}},
    {"the thumb dragged to the end shows the last screen", {Gesture::ThumbToEnd}},
    {"at the end the down arrow moves nothing", {Gesture::ThumbToEnd, Gesture::DownArrow}},
};

INSTANTIATE_TEST_SUITE_P(Uses, RealWindowScrollBar, ::testing::ValuesIn(kBarUses),
                         testing_support::CaseNames(kBarUses, &BarUse::what));

} // namespace
