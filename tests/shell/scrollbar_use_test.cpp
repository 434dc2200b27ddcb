// The viewer's scroll bar worked with the mouse, as a reader works it: the arrows, an arrow held
// down, the shaft and the thumb. After every gesture the client must show the book from the
// screen line a reader expects, to the pixel, and the thumb must stand there too.
#include "tests/shell/program_fixture.h"

#include "platform/nonclient/scrollbar_geometry.h"
#include "tests/support/case_names.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using program_testing::KnownText;


// How long an arrow is held: the waits it lasts beyond the press.
constexpr int kWaitsHeld = 5;

enum class Gesture {
    UpArrow,
    DownArrow,
    ShaftAbove,
    ShaftBelow,
    HeldDownArrow,
    ThumbToEnd,
    ThumbToTop
};

const char* NameOf(Gesture gesture) {
    switch (gesture) {
    case Gesture::UpArrow:
        return "up arrow";
    case Gesture::DownArrow:
        return "down arrow";
    case Gesture::ShaftAbove:
        return "shaft above the thumb";
    case Gesture::ShaftBelow:
        return "shaft below the thumb";
    case Gesture::HeldDownArrow:
        return "down arrow held";
    case Gesture::ThumbToEnd:
        return "thumb dragged to the end";
    case Gesture::ThumbToTop:
        return "thumb dragged to the top";
    }
    return "?";
}

// Where a reader expects the view after a gesture: a line or a page at a time, never above the
// first screen line nor past the last screen, whose top is `last`.
int TopAfter(Gesture gesture, int top, int rows, int last) {
    switch (gesture) {
    case Gesture::UpArrow:
        return std::max(top - 1, 0);
    case Gesture::DownArrow:
        return std::min(top + 1, last);
    case Gesture::ShaftAbove:
        return std::max(top - rows, 0);
    case Gesture::ShaftBelow:
        return std::min(top + rows, last);
    case Gesture::HeldDownArrow:
        return std::min(top + 1 + kWaitsHeld, last);
    case Gesture::ThumbToEnd:
        return last;
    case Gesture::ThumbToTop:
        return 0;
    }
    return top;
}

struct BarUse {
    const char* what;
    std::vector<Gesture> gestures;
};

void PrintTo(const BarUse& row, std::ostream* os) {
    *os << row.what << ":";
    for (const Gesture gesture : row.gestures)
        *os << " " << NameOf(gesture) << ";";
}

class ScrollBarUse : public program_testing::ProgramTest,
                     public ::testing::WithParamInterface<BarUse> {
  protected:
    // The main window's scroll bar, in the main window's native content.
    struct Bar {
        int left, top;
        platform::ScrollBarGeometry shape;

        POINT middleOf(const RECT& part) const {
            return {left + (part.left + part.right) / 2, top + (part.top + part.bottom) / 2};
        }
    };
    Bar bar() const {
        RECT client;
        GetClientRect(mainWindow(), &client);
        const POINT origin = platform::ClientToNative(mainWindow(), {0, 0}).value_or(POINT{});
        const auto* record = backend().record(backend().mainWindow());
        platform::ScrollRange range;
        GetScrollRange(mainWindow(), SB_VERT, &range.minimum, &range.maximum);
        range.position = GetScrollPos(mainWindow(), SB_VERT);
        const int left = origin.x + client.right;
        return {
            left, origin.y,
            platform::ScrollBarGeometry(record ? record->width - left : 0, client.bottom, range)};
    }
    // The top of the last screen: the book's last screen line, then the empty entry after its
    // last line end, at the bottom.
    int lastTop() const { return book.entries(charsPerLineShown()) - linesShown(); }

    void press(POINT at) { backend().mouseDown(backend().mainWindow(), at.x, at.y); }
    void moveTo(POINT at) { backend().mouseMove(backend().mainWindow(), at.x, at.y); }
    void release(POINT at) { backend().mouseUp(backend().mainWindow(), at.x, at.y); }
    // A click in the middle of a zone of the bar as it stands now; the zone must have room.
    void clickZone(platform::ScrollBarZone zone) {
        const Bar now = bar();
        const RECT part = now.shape.zoneRect(zone, now.shape.thumbTop());
        ASSERT_TRUE(part.bottom > part.top) << "no room for the zone on the bar";
        const POINT at = now.middleOf(part);
        press(at);
        release(at);
    }

    // The steps of a gesture, the view expected at expectedTop before it.
    void perform(Gesture gesture) {
        using platform::ScrollBarZone;
        switch (gesture) {
        case Gesture::UpArrow:
            return then([this] { clickZone(ScrollBarZone::LineUp); });
        case Gesture::DownArrow:
            return then([this] { clickZone(ScrollBarZone::LineDown); });
        case Gesture::ShaftAbove:
            return then([this] { clickZone(ScrollBarZone::PageUp); });
        case Gesture::ShaftBelow:
            return then([this] { clickZone(ScrollBarZone::PageDown); });
        case Gesture::HeldDownArrow:
            return hold();
        case Gesture::ThumbToEnd:
        case Gesture::ThumbToTop:
            return drag(gesture == Gesture::ThumbToEnd);
        }
    }
    // The arrow moves a line at the press and one more at each wait while it is held, each
    // shown as it comes.
    void hold() {
        auto where = std::make_shared<POINT>();
        then([this, where] {
            const Bar now = bar();
            *where = now.middleOf(now.shape.downArrow());
            press(*where);
        });
        for (int wait = 0; wait < kWaitsHeld; ++wait)
            then([this, wait] {
                const int shown = std::min(expectedTop + 1 + wait, lastTop());
                EXPECT_EQ(differenceFromText(book, shown), "") << "held, after wait " << wait;
                EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), shown);
            });
        then([this, where] { release(*where); });
    }
    // Taken by its middle and let go past the end of its travel. While it is dragged the view
    // stays where it was; it jumps when the thumb is let go.
    void drag(bool toEnd) {
        auto where = std::make_shared<POINT>();
        then([this, where, toEnd] {
            const Bar now = bar();
            ASSERT_TRUE(now.shape.hasThumb());
            const POINT grip = now.middleOf(now.shape.thumbAt(now.shape.thumbTop()));
            *where = {grip.x, toEnd ? now.top + now.shape.height() - 1 : now.top};
            press(grip);
            moveTo(*where);
        });
        then([this, where] {
            EXPECT_EQ(differenceFromText(book, expectedTop), "")
                << "the view waits for the release";
            release(*where);
        });
    }

    const KnownText book = program_testing::NumberedBook(160);
    int expectedTop = 0; // where the view should stand, carried from gesture to gesture
};

TEST_P(ScrollBarUse, ShowsTheBookFromTheLineAReaderExpects) {
    dir.write("book.gb", book.bytes());
    startAndOpenTheDialog();
    then([this] {
        retype("book");
        key(VK_RETURN);
    });
    then([this] {
        ASSERT_EQ(FileOpen, 1);
        ASSERT_GT(lastTop(), 3 * linesShown()) << "the book must run to several screens";
        EXPECT_EQ(differenceFromText(book, 0), "");
    });
    for (const Gesture gesture : GetParam().gestures) {
        perform(gesture);
        then([this, gesture] {
            expectedTop = TopAfter(gesture, expectedTop, linesShown(), lastTop());
            EXPECT_EQ(differenceFromText(book, expectedTop), "") << "after the " << NameOf(gesture);
            EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), expectedTop) << "the thumb";
        });
    }
    closeProgram();
    EXPECT_EQ(run(), 0);
}

const BarUse kBarUses[] = {
    BarUse{"the down arrow, a line a click",
           {Gesture::DownArrow, Gesture::DownArrow, Gesture::DownArrow}},
    BarUse{"the up arrow, a line back a click",
           {Gesture::DownArrow, Gesture::DownArrow, Gesture::UpArrow}},
    BarUse{"the up arrow at the top moves nothing", {Gesture::UpArrow}},
    BarUse{"the shaft below the thumb, a page a click", {Gesture::ShaftBelow, Gesture::ShaftBelow}},
    BarUse{"the shaft above the thumb, a page back",
           {Gesture::ShaftBelow, Gesture::ShaftBelow, Gesture::ShaftAbove}},
    BarUse{"a held arrow moves on while held", {Gesture::HeldDownArrow, Gesture::UpArrow}},
    BarUse{"the thumb dragged to the end shows the last screen", {Gesture::ThumbToEnd}},
    BarUse{"at the end the down arrow moves nothing", {Gesture::ThumbToEnd, Gesture::DownArrow}},
    BarUse{"from the end a page and a line back",
           {Gesture::ThumbToEnd, Gesture::ShaftAbove, Gesture::UpArrow}},
    BarUse{"the thumb dragged back to the top",
           {Gesture::ShaftBelow, Gesture::ThumbToEnd, Gesture::ThumbToTop}}};

INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarUse, ::testing::ValuesIn(kBarUses),
                         testing_support::CaseNames(kBarUses, &BarUse::what));

} // namespace
