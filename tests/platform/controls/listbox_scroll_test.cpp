// A list box's own scroll bar: there exactly while the items overflow, worked by the mouse like
// any scroll bar and by the wheel, and kept at the list's top whatever moves it.
#include "platform/backend/virtualkeys.h"
#include "platform/nonclient/winscroll.h"
#include "tests/platform/controls/listbox_fixture.h"
#include "tests/support/case_names.h"

namespace {

using listbox_testing::kBarWidth;
using listbox_testing::kListHeight;
using listbox_testing::kListWidth;
using listbox_testing::kRowsShown;
using listbox_testing::ListBoxTest;
using platform::InputKind;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kButtonFace = 0xC0C0C0;

// The middle of the bar, across, at a height of the list box.
constexpr POINT onBar(int y) {
    // The bar takes the rightmost 17 of the 122 columns, 105 to 121, so this gives its middle one,
    // 113.
    return {kListWidth - kBarWidth / 2 - 1, y};
}
// At y 108, half a bar's width above the lower edge; the up arrow is hit at y 8 in the same way.
// Both follow the bar's width, as the arrow buttons are as high as the bar is wide.
constexpr POINT downArrow() {
    return onBar(kListHeight - kBarWidth / 2);
}
constexpr POINT upArrow() {
    return onBar(kBarWidth / 2);
}

class ListBoxScrollTest : public ListBoxTest {
  protected:
    std::pair<int, int> range() const {
        // Both start at -1, which is no range a test expects, so a call that writes nothing shows
        // up as a failure and not as an empty range.
        int minimum = -1, maximum = -1;
        GetScrollRange(list(), SB_VERT, &minimum, &maximum);
        return {minimum, maximum};
    }

    // What the screen shows at a point of the list box's window, the bar included.
    std::uint32_t shown(POINT point) {
        // Pumping first lets waiting paint messages run; otherwise the pixel could be from before
        // the last change. A pixel that cannot be read becomes 1, a colour that none of the tests
        // compares with.
        pump();
        const auto at = platform::ClientToNative(list(), point);
        return backend().windowPixel(platform::NativeWindowOf(list()), at->x, at->y).value_or(1);
    }
};

// The bar comes with the eighth item and goes with it. The client area narrows from 122 to 105 and
// widens again, and the range ends at the items less the rows: 8 - 7 = 1. The pixels are checked
// as well, since the room given back must be painted over.
TEST_F(ListBoxScrollTest, TheBarIsThereExactlyWhileTheItemsOverflow) {
    addItems(kRowsShown);
    EXPECT_EQ(clientWidth(), kListWidth) << "seven items fit";
    EXPECT_EQ(range(), (std::pair{0, 0}));
    EXPECT_EQ(shown(onBar(kListHeight / 2)), layer_testing::kWhite);
    EXPECT_EQ(shown({kListWidth - 1, kListHeight / 2}), kBlack) << "the border";

    add("one more");
    EXPECT_EQ(clientWidth(), kListWidth - kBarWidth);
    EXPECT_EQ(range(), (std::pair{0, 1})) << "one top more to go to";
    EXPECT_EQ(shown(upArrow()), kBlack) << "the arrow's triangle";
    EXPECT_EQ(shown({kListWidth - kBarWidth + 3, 3}), kButtonFace) << "the arrow's face";
    EXPECT_EQ(shown(onBar(kListHeight / 2)), kButtonFace) << "the shaft";
    EXPECT_EQ(shown({kListWidth - 1, kListHeight / 2}), kBlack) << "the bar's outline";

    // Back to seven items, the most that fit. The ten added next overflow again, so that the reset
    // too has a bar to take away.
    SendMessage(list(), LB_DELETESTRING, 0, 0);
    EXPECT_EQ(clientWidth(), kListWidth);
    EXPECT_EQ(shown(onBar(kListHeight / 2)), layer_testing::kWhite) << "the items' room again";

    addItems(10);
    SendMessage(list(), LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(clientWidth(), kListWidth);
    EXPECT_EQ(range(), (std::pair{0, 0}));
}

// WS_VSCROLL decides about the bar alone. The list without it keeps its full width and a scroll
// position of 0 with 20 items, yet selecting item 15 still brings it into the last row, top 9.
TEST_F(ListBoxScrollTest, WithoutWsVScrollThereIsNoBar) {
    const HWND plain = makeList(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, 19);
    for (int i = 0; i < 20; ++i)
        add(plain, "item");
    RECT client;
    GetClientRect(plain, &client);
    EXPECT_EQ(client.right, kListWidth);
    EXPECT_EQ(GetScrollPos(plain, SB_VERT), 0);
    SendMessage(plain, LB_SETCURSEL, 15, 0);
    EXPECT_EQ(SendMessage(plain, LB_GETTOPINDEX, 0, 0), 15 - kRowsShown + 1) << "still scrolls";
}

struct BarCase {
    const char* name;
    int topBefore;
    POINT press;
    LRESULT topAfter;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name << ": from top " << c.topBefore << ", a click at (" << c.press.x << ", "
        << c.press.y << ") gives top " << c.topAfter;
}

class ListBoxBarClickTest : public ListBoxScrollTest,
                            public ::testing::WithParamInterface<BarCase> {};

// The top and the scroll position are read separately because they are kept in two places, and a
// scroll must change both. No item may be selected by a press on the bar, although the same press
// a little to the left would select one.
TEST_P(ListBoxBarClickTest, ClicksOnTheBarScrollTheList) {
    const BarCase& c = GetParam();
    addItems(20); // tops 0 to 13
    SendMessage(list(), LB_SETTOPINDEX, static_cast<WPARAM>(c.topBefore), 0);
    click(c.press);
    pump();
    EXPECT_EQ(top(), c.topAfter);
    EXPECT_EQ(GetScrollPos(list(), SB_VERT), c.topAfter) << "the thumb goes with the list";
    EXPECT_EQ(selection(), LB_ERR) << "scrolling selects nothing";
    EXPECT_TRUE(notifications().empty());
}

// A click on the shaft moves by all seven rows, unlike the page keys, which move by six: 0 goes to
// 7 and 13 to 6. From 10 the page would end at 17 and is held to 13, the last top for 20 items.
const BarCase kBarClicks[] = {BarCase{"DownArrow", 0, downArrow(), 1},
                              BarCase{"UpArrow", 5, upArrow(), 4},
                              BarCase{"UpArrowAtTheTop", 0, upArrow(), 0},
                              BarCase{"DownArrowAtTheBottom", 13, downArrow(), 13},
                              BarCase{"ShaftBelowTheThumb", 0, onBar(80), kRowsShown},
                              BarCase{"ShaftAboveTheThumb", 13, onBar(30), 6},
                              BarCase{"PageDownStopsAtTheLastPage", 10, onBar(95), 13}};

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxBarClickTest, ::testing::ValuesIn(kBarClicks),
                         testing_support::CaseNames(kBarClicks, &BarCase::name));

// The thumb is taken at y 25 and drawn down to 55 with the button still held, so the first check
// sees the list move before any release. Only bounds are asked for midway, as the exact top
// depends on the thumb's size and on rounding.
TEST_F(ListBoxScrollTest, DraggingTheThumbScrollsAsItGoes) {
    addItems(20);
    const POINT thumb = onBar(kBarWidth + kBarWidth / 2); // just below the up arrow
    mouse(InputKind::MouseDown, thumb);
    mouse(InputKind::MouseMove, onBar(thumb.y + 30));
    pump();
    const LRESULT midway = top();
    EXPECT_GT(midway, 0) << "the list follows the thumb while it is dragged";
    EXPECT_LT(midway, 13);
    // At y 156 the mouse is well below the list, which ends at 116. The drag must go on there and
    // stop at the last top.
    mouse(InputKind::MouseMove, onBar(kListHeight + 40));
    mouse(InputKind::MouseUp, onBar(kListHeight + 40));
    pump();
    EXPECT_EQ(top(), 13) << "dragged past the end: the last page";
    EXPECT_EQ(GetScrollPos(list(), SB_VERT), 13);
}

// Negative notches go down. One moves the top from 0 to 3; five more would make 18 and are held to
// 13. Two notches back then count from 13 and not from 18, giving 7.
TEST_F(ListBoxScrollTest, TheWheelScrollsThreeItemsANotch) {
    addItems(20);
    wheel(row(2), -1);
    pump();
    EXPECT_EQ(top(), 3);
    wheel(row(2), -5);
    pump();
    EXPECT_EQ(top(), 13) << "no further than the last page";
    wheel(row(2), 2);
    pump();
    EXPECT_EQ(top(), 7);
    EXPECT_EQ(GetScrollPos(list(), SB_VERT), 7);
}

// All five items fit into the seven rows, so the only top is 0 and a notch has nowhere to go.
TEST_F(ListBoxScrollTest, TheWheelDoesNothingWhileAllItemsShow) {
    addItems(5);
    wheel(row(2), -1);
    pump();
    EXPECT_EQ(top(), 0);
}

// Three ways to move the top that do not touch the bar: a key, LB_SETTOPINDEX and LB_SETCURSEL.
// After the two messages nothing is pumped, so the position must be right as soon as SendMessage
// returns.
TEST_F(ListBoxScrollTest, TheThumbFollowsTheKeysAndTheProgram) {
    addItems(20);
    SetFocus(list());
    backend().key(VK_END);
    pump();
    EXPECT_EQ(GetScrollPos(list(), SB_VERT), 13);
    SendMessage(list(), LB_SETTOPINDEX, 4, 0);
    EXPECT_EQ(GetScrollPos(list(), SB_VERT), 4);
    SendMessage(list(), LB_SETCURSEL, 0, 0);
    EXPECT_EQ(GetScrollPos(list(), SB_VERT), 0);
}

TEST_F(ListBoxScrollTest, ScrolledItemsDrawInTheirNewRows) {
    // Only item 3 has text, so black pixels in a row tell where that item was drawn.
    for (int i = 0; i < 20; ++i)
        add(i == 3 ? "MMMMMMMM" : "");
    pump();
    // Counting stops at the client width, which leaves out the bar with its black arrows, and
    // starts at 1 to skip the border on the left.
    const auto inkInRow = [&](int n) {
        std::size_t ink = 0;
        for (int y = 1 + n * 16; y < 1 + (n + 1) * 16; ++y)
            for (int x = 1; x < clientWidth(); ++x)
                ink += pixel(list(), x, y) == kBlack;
        return ink;
    };
    const std::size_t ink = inkInRow(3);
    ASSERT_GT(ink, 0u);
    // Two clicks bring the top to 2, so item 3 moves from row 3 to row 1. Row 3 now holds the
    // empty item 5 and must have been cleared, and the same ink in row 1 shows that the text was
    // drawn whole.
    click(downArrow());
    click(downArrow());
    pump();
    EXPECT_EQ(inkInRow(3), 0u);
    EXPECT_EQ(inkInRow(1), ink);
}

} // namespace
