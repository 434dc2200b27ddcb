// The scroll bar model on its own, as a control holding a bar of its own drives it: commands and
// redraw requests through its two callbacks, a press ended by its owner from either side.
#include "platform/nonclient/scrollbar.h"
#include "platform/nonclient/winscroll.h"
#include "tests/platform/core/layer_fixture.h"

#include <climits>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Sent = std::pair<WPARAM, LONG>;

// A bar 17 x 100 over 0..100 at 50: arrows at 0-16 and 83-99, the thumb on 42-58.
class ScrollBarModelTest : public layer_testing::LayerTest {
  protected:
    // The range goes in before the position because the position is kept inside the range.
    void SetUp() override {
        LayerTest::SetUp();
        bar.setRange(0, 100);
        bar.setPosition(50);
        bar.setSize(17, 100);
    }

    std::vector<Sent> sent;
    int redraws = 0;
    std::function<void(WPARAM, LONG)> whenSent; // the owner's own answer, if any
    // Declared last because both callbacks use the members above through this, so those are built
    // before the bar and outlive it.
    platform::ScrollBar bar{[this](WPARAM code, LONG position) {
                                sent.emplace_back(code, position);
                                // The command is already recorded when the answer runs, so one
                                // that ends the action still shows up in sent. The test for empty
                                // matters, as calling an empty std::function throws.
                                if (whenSent)
                                    whenSent(code, position);
                            },
                            [this] { ++redraws; }};
};

TEST_F(ScrollBarModelTest, APressSendsAtOnceAndTheReleaseEndsTheAction) {
    bar.mouseDown({8, 95}, 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{SB_LINEDOWN, 0}}));
    EXPECT_TRUE(bar.tracking());
    EXPECT_GT(redraws, 0) << "the arrow is drawn pressed";
    // Taken after the press has asked for its redraw, so the last check proves that the release
    // asked for another.
    const int redrawsHeld = redraws;
    bar.mouseDown({8, 5}, 1); // another press while held
    bar.mouseUp({8, 95}, 3);  // another button's release
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(bar.tracking());
    bar.mouseUp({8, 95}, 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_FALSE(bar.tracking());
    EXPECT_GT(redraws, redrawsHeld) << "the arrow is drawn raised again";
}

TEST_F(ScrollBarModelTest, ARangeLeavingNothingToScrollEndsThePressAndTheInput) {
    // Row 70 lies in the shaft below the thumb, so the press sends SB_PAGEDOWN before the range
    // changes.
    bar.mouseDown({8, 70}, 1);
    bar.setRange(0, 0);
    EXPECT_FALSE(bar.tracking());
    EXPECT_EQ(bar.position(), 0);
    // Neither this release nor the next press may send anything; the press ended by the range
    // change gets no SB_ENDSCROLL either.
    bar.mouseUp({8, 70}, 1);
    bar.mouseDown({8, 5}, 1);
    EXPECT_FALSE(bar.wheel(1)) << "the wheel goes on to whoever else takes it";
    EXPECT_EQ(sent, (std::vector<Sent>{{SB_PAGEDOWN, 0}}));
}

TEST_F(ScrollBarModelTest, ACancelledDragReportsNoFinalPosition) {
    bar.mouseDown({8, 50}, 1);
    // The press took hold 8 rows below the thumb's top at 42, so row 60 puts the top at 52, which
    // stands for position 71.
    bar.mouseMove({8, 60});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, SB_THUMBTRACK);
    const int redrawsBefore = redraws;
    bar.cancel();
    EXPECT_GT(redraws, redrawsBefore) << "the thumb goes back to the position";
    // Nothing is held after cancel, so this release sends neither SB_THUMBPOSITION nor
    // SB_ENDSCROLL.
    bar.mouseUp({8, 60}, 1);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(bar.position(), 50);
}

// The owner may end the drag from its own answer to SB_THUMBTRACK.
TEST_F(ScrollBarModelTest, AnOwnerMayEndTheDragFromItsAnswer) {
    // This calls back into the bar while its mouseMove is still running, so the drag can be over
    // by the time the callback returns.
    whenSent = [this](WPARAM code, LONG) {
        if (code == SB_THUMBTRACK)
            bar.setRange(0, 0);
    };
    bar.mouseDown({8, 50}, 1);
    bar.mouseMove({8, 70});
    bar.mouseMove({8, 75});
    bar.mouseUp({8, 75}, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, SB_THUMBTRACK);
}

TEST_F(ScrollBarModelTest, TheWheelWaitsForAPressToEndAndKeepsToALimit) {
    // A press on the thumb sends nothing by itself, so an empty list shows that the wheel was
    // taken but sent no lines.
    bar.mouseDown({8, 50}, 1);
    EXPECT_TRUE(bar.wheel(1));
    EXPECT_TRUE(sent.empty()) << "a drag in progress keeps the bar to itself";
    bar.mouseUp({8, 50}, 1);
    sent.clear();
    // Negating INT_MIN overflows an int, so the limit has to hold without relying on that.
    for (const int notches : {INT_MIN, INT_MAX}) {
        sent.clear();
        EXPECT_TRUE(bar.wheel(notches));
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(platform::kWheelLinesPerNotch *
                                                        platform::kMostWheelNotches) +
                                   1);
        EXPECT_EQ(sent.front().first, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
        EXPECT_EQ(sent.back().first, SB_ENDSCROLL);
    }
}

TEST_F(ScrollBarModelTest, AnOwnerHidingTheBarStopsTheWheelsLines) {
    whenSent = [this](WPARAM code, LONG) {
        if (code == SB_LINEDOWN)
            bar.setRange(0, 0);
    };
    // One notch would be three lines. The first one hides the bar, so the other two are dropped,
    // yet SB_ENDSCROLL still closes the action.
    EXPECT_TRUE(bar.wheel(-1));
    EXPECT_EQ(sent, (std::vector<Sent>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

} // namespace
