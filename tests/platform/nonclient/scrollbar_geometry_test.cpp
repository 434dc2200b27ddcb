// Where the thumb of a vertical scroll bar stands for a position, which position a thumb's place
// stands for, and which piece of the bar a point is on.
#include "platform/nonclient/scrollbar_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::ScrollBarGeometry;
using platform::ScrollBarZone;
using platform::ScrollRange;

// The bar of a 100-pixel-high window: arrows at 0-16 and 83-99, the thumb's top from 16 (its
// outline on the up arrow's last line) to 67 (on the down arrow's first line), 51 pixels of
// travel.
ScrollBarGeometry windowBar(int minimum, int maximum, int position = 0) {
    return ScrollBarGeometry(17, 100, ScrollRange{minimum, maximum, position});
}

TEST(ScrollBarGeometry, PiecesOfAWindowsBar) {
    const ScrollBarGeometry bar = windowBar(0, 10);
    EXPECT_EQ(bar.upArrow(), (RECT{0, 0, 17, 17}));
    EXPECT_EQ(bar.downArrow(), (RECT{0, 83, 17, 100}));
    EXPECT_EQ(bar.shaft(), (RECT{0, 17, 17, 83}));
    EXPECT_TRUE(bar.hasThumb());
    EXPECT_EQ(bar.firstThumbTop(), 16);
    EXPECT_EQ(bar.lastThumbTop(), 67);
    EXPECT_EQ(bar.thumbAt(bar.lastThumbTop()), (RECT{0, 67, 17, 84}));
}

struct ThumbCase {
    int minimum, maximum, position;
    int thumbTop;
};

TEST(ScrollBarGeometry, ThumbStandsInProportionToThePosition) {
    const ThumbCase cases[] = {
        {0, 51, 0, 16},
        {0, 51, 51, 67},
        {0, 51, 25, 41},
        {0, 102, 1, 17}, // half a pixel rounds up
        {0, 102, 3, 18},
        {0, 100, 50, 42},
        {-100, -49, -100, 16},
        {-100, -49, -49, 67},
        {-100, -49, -500, 16}, // outside the range: at its end
        {-100, -49, 10, 67},
        {INT_MIN, INT_MAX, INT_MIN, 16},
        {INT_MIN, INT_MAX, INT_MAX, 67},
        {INT_MIN, INT_MAX, 0, 42},
        {0, 50'000'000, 50'000'000, 67},
        {0, 50'000'000, 49'999'999, 67},
        {0, 50'000'000, 1, 16},
    };
    for (const ThumbCase& c : cases)
        EXPECT_EQ(windowBar(c.minimum, c.maximum, c.position).thumbTop(), c.thumbTop)
            << c.minimum << ".." << c.maximum << " at " << c.position;
}

struct PositionCase {
    int minimum, maximum, thumbTop;
    int position;
};

TEST(ScrollBarGeometry, ThumbPlaceMapsToAPositionWithBothEndsExact) {
    const PositionCase cases[] = {
        {0, 50'000'000, 16, 0},
        {0, 50'000'000, 67, 50'000'000},
        {0, 50'000'000, 41, 24'509'804}, // 25 / 51 of the way, rounded
        {0, 50'000'000, -40, 0},         // dragged past the ends
        {0, 50'000'000, 400, 50'000'000},
        {INT_MIN, INT_MAX, 16, INT_MIN},
        {INT_MIN, INT_MAX, 67, INT_MAX},
        {-10, 10, 41, 0}, // 25 / 51 of 20 is 9.8: rounded to 10 above the minimum
        {5, 5, 50, 5},    // nothing to scroll: the minimum
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(windowBar(c.minimum, c.maximum).positionFor(c.thumbTop), c.position)
            << c.minimum << ".." << c.maximum << " with the thumb at " << c.thumbTop;
}

// A thumb dropped at any pixel comes back to that pixel once the program sets the position it
// gave, so the thumb never jumps at the end of a drag; and where there are fewer positions than
// pixels, every position keeps a place of its own.
TEST(ScrollBarGeometry, ThumbPlacesAndPositionsSurviveTheRoundTrip) {
    const auto at = [](ScrollRange range, int position) {
        range.position = position;
        return ScrollBarGeometry(17, 100, range);
    };
    for (const ScrollRange range :
         {ScrollRange{0, 51, 0}, ScrollRange{0, 1000, 0}, ScrollRange{-3, 50'000'000, 0},
          ScrollRange{INT_MIN, INT_MAX, 0}}) {
        const ScrollBarGeometry bar = at(range, 0);
        for (int top = bar.firstThumbTop(); top <= bar.lastThumbTop(); ++top)
            EXPECT_EQ(at(range, bar.positionFor(top)).thumbTop(), top)
                << range.minimum << ".." << range.maximum << " at " << top;
    }
    for (const ScrollRange range : {ScrollRange{0, 7, 0}, ScrollRange{-20, 30, 0}}) {
        for (int position = range.minimum; position <= range.maximum; ++position) {
            const ScrollBarGeometry bar = at(range, position);
            EXPECT_EQ(bar.positionFor(bar.thumbTop()), position)
                << range.minimum << ".." << range.maximum << " at " << position;
        }
    }
}

struct HitCase {
    POINT point;
    ScrollBarZone zone;
};

TEST(ScrollBarGeometry, PointsFallOnArrowsShaftAndThumb) {
    const ScrollBarGeometry bar = windowBar(0, 100, 50); // the thumb on rows 42 to 58
    const HitCase cases[] = {
        {{8, 0}, ScrollBarZone::LineUp},    {{8, 16}, ScrollBarZone::LineUp},
        {{0, 5}, ScrollBarZone::LineUp},    {{16, 5}, ScrollBarZone::LineUp},
        {{8, 17}, ScrollBarZone::PageUp},   {{8, 41}, ScrollBarZone::PageUp},
        {{8, 42}, ScrollBarZone::Thumb},    {{8, 58}, ScrollBarZone::Thumb},
        {{8, 59}, ScrollBarZone::PageDown}, {{8, 82}, ScrollBarZone::PageDown},
        {{8, 83}, ScrollBarZone::LineDown}, {{8, 99}, ScrollBarZone::LineDown},
        {{-1, 50}, ScrollBarZone::None},    {{17, 50}, ScrollBarZone::None},
        {{8, 100}, ScrollBarZone::None},    {{8, -1}, ScrollBarZone::None},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(bar.hit(c.point), c.zone) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(bar.hit({8, 30}, 25), ScrollBarZone::Thumb) << "a dragged thumb counts where it is";
}

TEST(ScrollBarGeometry, AShaftShorterThanTheThumbHasNoThumbAndDoesNotPage) {
    const ScrollBarGeometry shortBar(17, 50, ScrollRange{0, 100, 50}); // a shaft of 16
    EXPECT_FALSE(shortBar.hasThumb());
    EXPECT_EQ(shortBar.hit({8, 25}), ScrollBarZone::None);
    EXPECT_EQ(shortBar.hit({8, 3}), ScrollBarZone::LineUp);
    EXPECT_EQ(shortBar.positionFor(30), 0) << "no travel: the minimum";

    const ScrollBarGeometry justRoom(17, 51, ScrollRange{0, 100, 100}); // a shaft of 17
    EXPECT_TRUE(justRoom.hasThumb());
    EXPECT_EQ(justRoom.thumbTop(), 18);
}

TEST(ScrollBarGeometry, ABarTooShortForTwoArrowsHalvesThem) {
    const ScrollBarGeometry bar(17, 21, ScrollRange{0, 10, 0});
    EXPECT_EQ(bar.upArrow(), (RECT{0, 0, 17, 10}));
    EXPECT_EQ(bar.downArrow(), (RECT{0, 11, 17, 21}));
    EXPECT_EQ(bar.hit({8, 10}), ScrollBarZone::None) << "the pixel between them";
    EXPECT_FALSE(bar.hasThumb());
}

TEST(ScrollBarGeometry, NothingToScrollMeansNoThumb) {
    for (const ScrollRange range : {ScrollRange{0, 0, 0}, ScrollRange{0, -5, 0}}) {
        const ScrollBarGeometry bar(17, 100, range);
        EXPECT_FALSE(bar.hasThumb());
        EXPECT_EQ(bar.hit({8, 50}), ScrollBarZone::None);
        EXPECT_EQ(bar.hit({8, 90}), ScrollBarZone::LineDown);
    }
}

} // namespace
