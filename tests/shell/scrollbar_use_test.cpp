// The viewer's scroll bar worked with the mouse, as a reader works it: the arrows, an arrow held
// down, the shaft and the thumb. After every gesture the client must show the book from the
// screen line a reader expects, to the pixel, and the thumb must stand there too.
#include "tests/shell/program_fixture.h"

#include "tests/support/case_names.h"
#include "tests/support/reader_moves.h"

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

// The reader's move a gesture makes: the held arrow moves a line at the press and one more at
// each wait.
int TopAfter(Gesture gesture, int top, int rows, int last) {
    using testing_support::Move;
    const auto after = [&](Move move, int times = 1) {
        return testing_support::TopAfter(move, top, rows, last, times);
    };
    switch (gesture) {
    case Gesture::UpArrow:
        return after(Move::LineUp);
    case Gesture::DownArrow:
        return after(Move::LineDown);
    case Gesture::ShaftAbove:
        return after(Move::PageUp);
    case Gesture::ShaftBelow:
        return after(Move::PageDown);
    case Gesture::HeldDownArrow:
        return after(Move::LineDown, 1 + kWaitsHeld);
    case Gesture::ThumbToEnd:
        return after(Move::Last);
    case Gesture::ThumbToTop:
        return after(Move::First);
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
    // The steps of a gesture, the view expected at expectedTop before it.
    void perform(Gesture gesture) {
        using platform::ScrollBarZone;
        switch (gesture) {
        case Gesture::UpArrow:
            return then([this] { clickBar(ScrollBarZone::LineUp); });
        case Gesture::DownArrow:
            return then([this] { clickBar(ScrollBarZone::LineDown); });
        case Gesture::ShaftAbove:
            return then([this] { clickBar(ScrollBarZone::PageUp); });
        case Gesture::ShaftBelow:
            return then([this] { clickBar(ScrollBarZone::PageDown); });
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
            const auto now = mainBar();
            ASSERT_TRUE(now) << "the scroll bar is not shown";
            *where = now->middleOf(now->shape.downArrow());
            pressMain(*where);
        });
        for (int wait = 0; wait < kWaitsHeld; ++wait)
            then([this, wait] {
                const int shown = std::min(expectedTop + 1 + wait, lastTop(book));
                EXPECT_EQ(differenceFromText(book, shown), "") << "held, after wait " << wait;
                EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), shown);
            });
        then([this, where] { releaseMain(*where); });
    }
    // Taken by its middle and let go past the end of its travel. While it is dragged the view
    // stays where it was; it jumps when the thumb is let go.
    void drag(bool toEnd) {
        auto where = std::make_shared<POINT>();
        then([this, where, toEnd] { dragThumb(toEnd, *where); });
        then([this, where] {
            EXPECT_EQ(differenceFromText(book, expectedTop), "")
                << "the view waits for the release";
            releaseMain(*where);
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
        ASSERT_GT(lastTop(book), 3 * linesShown()) << "the book must run to several screens";
        EXPECT_EQ(differenceFromText(book, 0), "");
    });
    for (const Gesture gesture : GetParam().gestures) {
        perform(gesture);
        then([this, gesture] {
            expectedTop = TopAfter(gesture, expectedTop, linesShown(), lastTop(book));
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
