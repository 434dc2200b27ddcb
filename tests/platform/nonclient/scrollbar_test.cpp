// A window's vertical scroll bar through the calls the program makes and the mouse and wheel a
// user works it with.
#include "platform/nonclient/nonclient.h"
#include "tests/platform/nonclient/scrollbar_fixture.h"

#include <climits>
#include <utility>

namespace {

using platform::HeadlessBackend;
using scrollbar_testing::Code;
using scrollbar_testing::Command;
using scrollbar_testing::Log;
using scrollbar_testing::OnMessage;
using scrollbar_testing::ScrollBarWindowTest;

using ScrollBarTest = ScrollBarWindowTest;

// ---- Range, position and the client area ----

TEST_F(ScrollBarTest, TheBarShowsWhileTheMaximumExceedsTheMinimumAndResizesTheClientAtOnce) {
    std::vector<std::pair<int, int>> seenInSize; // client width, range maximum
    OnMessage() = [&](HWND h, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SIZE) {
            int minimum = 0, maximum = 0;
            GetScrollRange(h, SB_VERT, &minimum, &maximum);
            seenInSize.emplace_back(LOWORD(lParam), maximum);
        }
        return std::nullopt;
    };
    struct Change {
        int minimum, maximum;
        int clientWidth;
        std::size_t sizesSoFar;
    };
    const Change changes[] = {
        {0, 10, 183, 1},  {0, 20, 183, 1}, // still shown: no size change
        {0, 0, 200, 2},   {5, 3, 200, 2},  // an inverted range shows nothing either
        {-5, -4, 183, 3}, {7, 7, 200, 4},
    };
    for (const Change& c : changes) {
        EXPECT_EQ(SetScrollRange(hwnd, SB_VERT, c.minimum, c.maximum, FALSE), TRUE);
        EXPECT_EQ(countOf(hwnd, WM_SIZE), c.sizesSoFar)
            << c.minimum << ".." << c.maximum << ": WM_SIZE before SetScrollRange returned";
        EXPECT_EQ(clientWidth(), c.clientWidth) << c.minimum << ".." << c.maximum;
    }
    EXPECT_EQ(seenInSize,
              (std::vector<std::pair<int, int>>{{183, 10}, {200, 0}, {183, -4}, {200, 7}}))
        << "the size handler already sees the new range";
    for (const auto& size : recordsOf(hwnd, WM_SIZE))
        EXPECT_EQ(HIWORD(size.lParam), kHeight);
}

// The view sets the range from its size handler, so the bar's own WM_SIZE runs inside the one
// the host's resize sent, and the outer handler carries on after it.
TEST_F(ScrollBarTest, SettingTheRangeFromTheSizeHandlerNestsTheBarsWmSize) {
    std::size_t sizesWhenTheRangeCallReturned = 0;
    OnMessage() = [&](HWND h, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SIZE && LOWORD(lParam) == 300) {
            SetScrollRange(h, SB_VERT, 0, 40, FALSE);
            sizesWhenTheRangeCallReturned = recordsOf(h, WM_SIZE).size();
        }
        return std::nullopt;
    };
    backend().resize(native(), 300, kHeight);
    pump();
    const auto sizes = recordsOf(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 300);
    EXPECT_EQ(LOWORD(sizes[1].lParam), 283);
    EXPECT_EQ(sizesWhenTheRangeCallReturned, 2u);
    EXPECT_EQ(clientWidth(), 283);
}

TEST_F(ScrollBarTest, PositionsAreKeptInTheRange) {
    struct Case {
        int minimum, maximum, wanted, kept;
    };
    const Case cases[] = {
        {0, 10, 5, 5},
        {0, 10, 15, 10},
        {0, 10, -3, 0},
        {5, 5, 9, 5},
        {0, -4, 3, 0},
        {0, -4, -2, 0}, // inverted: the minimum
        {-10, -2, -20, -10},
        {-10, -2, 0, -2},
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN},
        {0, 50'000'000, 49'999'999, 49'999'999},
    };
    for (const Case& c : cases) {
        SetScrollRange(hwnd, SB_VERT, c.minimum, c.maximum, FALSE);
        const int before = GetScrollPos(hwnd, SB_VERT);
        EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, c.wanted, TRUE), before);
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), c.kept)
            << c.wanted << " in " << c.minimum << ".." << c.maximum;
    }
}

TEST_F(ScrollBarTest, ANewRangeBringsThePositionIntoItAndIsGivenBackAsSet) {
    SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
    SetScrollPos(hwnd, SB_VERT, 80, FALSE);
    SetScrollRange(hwnd, SB_VERT, 0, 50, FALSE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 50);
    SetScrollRange(hwnd, SB_VERT, 60, 90, FALSE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 60);
    SetScrollRange(hwnd, SB_VERT, 3, -7, FALSE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 3);
    int minimum = 0, maximum = 0;
    GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 3);
    EXPECT_EQ(maximum, -7) << "the view passes a negative maximum and may read it back";
}

TEST_F(ScrollBarTest, OnlyAWindowsVerticalBarIsThere) {
    int minimum = -1, maximum = -1;
    GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(0, 0)) << "no range set yet";
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
    for (const int other : {SB_HORZ, SB_CTL, SB_BOTH}) {
        EXPECT_EQ(SetScrollRange(hwnd, other, 0, 10, TRUE), FALSE);
        EXPECT_EQ(SetScrollPos(hwnd, other, 4, TRUE), 0);
        EXPECT_EQ(GetScrollPos(hwnd, other), 0);
    }
    EXPECT_EQ(clientWidth(), kWidth) << "no bar appeared for them";
    SetScrollRange(hwnd, SB_VERT, 0, 10, FALSE);
    SetScrollPos(hwnd, SB_VERT, 4, FALSE);
    DestroyWindow(hwnd);
    EXPECT_EQ(SetScrollRange(hwnd, SB_VERT, 0, 10, TRUE), FALSE);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
    GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(0, 0));
    GetScrollRange(hwnd, SB_VERT, nullptr, nullptr);
}

// ---- The mouse ----

// The bar of a 100-pixel window with 0..100 at 50: arrows at 0-16 and 83-99, the thumb on 42-58.
TEST_F(ScrollBarTest, AClickSendsItsCommandThenEndScrollAndLeavesTheThumbToTheProgram) {
    showBar(0, 100, 50);
    struct Case {
        POINT at;
        std::vector<Command> commands;
    };
    const Case cases[] = {
        {{8, 5}, {Code(SB_LINEUP), Code(SB_ENDSCROLL)}},
        {{8, 95}, {Code(SB_LINEDOWN), Code(SB_ENDSCROLL)}},
        {{8, 30}, {Code(SB_PAGEUP), Code(SB_ENDSCROLL)}},
        {{0, 41}, {Code(SB_PAGEUP), Code(SB_ENDSCROLL)}}, // the outline belongs to the bar
        {{8, 70}, {Code(SB_PAGEDOWN), Code(SB_ENDSCROLL)}},
        {{16, 59}, {Code(SB_PAGEDOWN), Code(SB_ENDSCROLL)}},
        {{8, 50}, {{SB_THUMBPOSITION, 50}, Code(SB_ENDSCROLL)}}, // no move: where it was
    };
    for (const Case& c : cases) {
        Log().clear();
        clickBar(c.at.x, c.at.y);
        pump();
        EXPECT_EQ(commands(), c.commands) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 50);
        EXPECT_EQ(countOf(hwnd, WM_LBUTTONDOWN) + countOf(hwnd, WM_LBUTTONUP), 0u);
    }
    Log().clear();
    backend().click(native(), kBarLeft + 8, 5, 3);
    pump();
    EXPECT_TRUE(commands().empty()) << "the right button does not work the bar";
}

// The headless clock moves on only when the layer waits for a timer with no input coming, so
// each empty step of the script is one wait: the first repeat at 400 ms, then every 50 ms.
TEST_F(ScrollBarTest, AHeldArrowRepeatsWhileThePointerStaysOnIt) {
    showBar(0, 100, 50);
    std::vector<std::pair<std::int64_t, std::size_t>> seen; // clock, commands so far
    const auto look = [&](HeadlessBackend& b) {
        seen.emplace_back(b.clockMs(), commands().size());
    };
    // Each look waits once, and the clock moves on to the next repeat.
    std::vector<HeadlessBackend::Step> steps;
    steps.push_back([&](HeadlessBackend&) { pressBar(8, 95); });
    steps.insert(steps.end(), 4, look);                             // 400, 450, 500, 550 ms
    steps.push_back([&](HeadlessBackend&) { moveOverBar(8, 50); }); // onto the shaft
    steps.insert(steps.end(), 2, look);                             // 600, 650 ms: nothing
    steps.push_back([&](HeadlessBackend&) { moveOverBar(3, 90); }); // back on the arrow
    steps.push_back(look);                                          // 700 ms
    steps.push_back([&](HeadlessBackend&) { releaseOverBar(3, 90); });
    steps.insert(steps.end(), 2, look); // no timer left: the clock stands
    runSteps(std::move(steps));
    const std::vector<std::pair<std::int64_t, std::size_t>> expected{
        {0, 1}, {400, 2}, {450, 3}, {500, 4}, {550, 5}, {600, 5}, {650, 5}, {700, 7}, {700, 7}};
    EXPECT_EQ(seen, expected);
    std::vector<Command> lines(6, Code(SB_LINEDOWN));
    lines.push_back(Code(SB_ENDSCROLL));
    EXPECT_EQ(commands(), lines);
}

// Page down repeats until the thumb, moved by the program, has come under the pointer. With a
// page of 10, the thumb's top stands at 52 for 70 (the pointer at 70 is still below it) and at
// 57 for 80 (the pointer is on it).
TEST_F(ScrollBarTest, AHeldShaftPagesUntilTheThumbReachesThePointer) {
    showBar(0, 100, 0);
    answerLikeTheViewer(10);
    std::vector<HeadlessBackend::Step> steps{[&](HeadlessBackend&) { pressBar(8, 70); }};
    for (int wait = 0; wait < 12; ++wait)
        steps.push_back([](HeadlessBackend&) {});
    steps.push_back([&](HeadlessBackend&) { releaseOverBar(8, 70); });
    runSteps(std::move(steps));
    std::vector<Command> expected(8, Code(SB_PAGEDOWN));
    expected.push_back(Code(SB_ENDSCROLL));
    EXPECT_EQ(commands(), expected);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 80);
}

TEST_F(ScrollBarTest, DraggingTheThumbReachesBothEndsOfAFiftyMillionLineBook) {
    constexpr int kLast = 50'000'000;
    showBar(0, kLast, 0); // the thumb on 16-32
    pressBar(8, 20);
    moveOverBar(8, 45); // the thumb's top 25 pixels on, to 41, of 51
    pump();
    EXPECT_EQ(commands(), (std::vector<Command>{{SB_THUMBTRACK, 24'509'804}}));
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0) << "the program moves the thumb, not the bar";
    moveOverBar(12, 500); // far below the window: the thumb stops at the end
    moveOverBar(12, 900);
    releaseOverBar(12, 900);
    pump();
    EXPECT_EQ(commands(), (std::vector<Command>{{SB_THUMBTRACK, 24'509'804},
                                                {SB_THUMBTRACK, kLast},
                                                {SB_THUMBPOSITION, kLast},
                                                Code(SB_ENDSCROLL)}));

    SetScrollPos(hwnd, SB_VERT, kLast, TRUE); // the thumb on 67-83
    Log().clear();
    pressBar(8, 75);
    moveOverBar(8, 60);
    releaseOverBar(8, -300); // let go far above the window, with no move on the way
    pump();
    const auto dragged = commands();
    ASSERT_EQ(dragged.size(), 3u);
    EXPECT_EQ(dragged[0].code, SB_THUMBTRACK);
    EXPECT_LT(dragged[0].position, kLast);
    EXPECT_EQ(dragged[1], (Command{SB_THUMBPOSITION, 0})) << "where the thumb was let go";
    EXPECT_EQ(dragged[2], Code(SB_ENDSCROLL));
}

TEST_F(ScrollBarTest, TheDraggedThumbFollowsThePointerAndGoesWhereTheProgramPutsIt) {
    showBar(0, 51, 0); // a position for every pixel of travel
    answerLikeTheViewer(10);
    pressBar(8, 24);
    moveOverBar(8, 54); // the thumb's top from 16 to 46
    pump();
    EXPECT_EQ(commands(), (std::vector<Command>{{SB_THUMBTRACK, 30}}));
    EXPECT_EQ(barPixel(8, 46), 0x000000u) << "the thumb's outline where the pointer took it";
    EXPECT_EQ(barPixel(8, 47), 0xFFFFFFu);
    EXPECT_EQ(barPixel(8, 17), 0xC0C0C0u) << "nothing left where it was";
    releaseOverBar(8, 54);
    pump();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 30);
    EXPECT_EQ(barPixel(8, 46), 0x000000u) << "still there once the program set the position";
    EXPECT_EQ(barPixel(8, 47), 0xFFFFFFu);
}

// ---- The wheel ----

TEST_F(ScrollBarTest, TheWheelSendsThreeLinesANotch) {
    showBar(0, 100, 50);
    struct Case {
        POINT at;
        int notches;
        WPARAM code;
        std::size_t lines;
    };
    const Case cases[] = {
        {{50, 50}, 1, SB_LINEUP, 3},
        {{50, 50}, -2, SB_LINEDOWN, 6},
        {{kBarLeft + 8, 50}, 1, SB_LINEUP, 3}, // over the bar itself
    };
    for (const Case& c : cases) {
        Log().clear();
        backend().wheel(native(), c.at.x, c.at.y, c.notches);
        pump();
        std::vector<Command> expected(c.lines, Code(c.code));
        expected.push_back(Code(SB_ENDSCROLL));
        EXPECT_EQ(commands(), expected) << c.notches << " notches";
    }
}

TEST_F(ScrollBarTest, AHiddenBarAndADisabledWindowTakeNoInput) {
    SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE); // the bar exists but is hidden
    pump();
    Log().clear();
    backend().wheel(native(), 50, 50, 1);
    backend().click(native(), kBarLeft + 8, 5);
    pump();
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(countOf(hwnd, WM_LBUTTONDOWN), 1u) << "where the bar would be is client area";

    showBar(0, 100, 50);
    EnableWindow(hwnd, FALSE); // as a modal dialog over it does
    Log().clear();
    backend().wheel(native(), 50, 50, 1);
    clickBar(8, 5);
    clickBar(8, 70);
    pump();
    EXPECT_TRUE(commands().empty());
}

// ---- The program answering in its own ways ----

TEST_F(ScrollBarTest, TheProgramMayHideTheBarWhileAnArrowIsHeld) {
    showBar(0, 100, 50);
    OnMessage() = [](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VSCROLL && countOf(h, WM_VSCROLL) == 2)
            SetScrollRange(h, SB_VERT, 0, 0, TRUE);
        return std::nullopt;
    };
    runSteps({
        [&](HeadlessBackend&) { pressBar(8, 95); },
        [](HeadlessBackend&) {},
        [](HeadlessBackend&) {},
        [](HeadlessBackend&) {},
        [&](HeadlessBackend&) { releaseOverBar(8, 95); },
    });
    EXPECT_EQ(commands(), (std::vector<Command>{Code(SB_LINEDOWN), Code(SB_LINEDOWN)}))
        << "no repeat for a bar that is gone";
    EXPECT_EQ(clientWidth(), kWidth);
}

TEST_F(ScrollBarTest, TheProgramMayDestroyItsWindowWhileAnArrowIsHeld) {
    showBar(0, 100, 50);
    OnMessage() = [](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VSCROLL)
            DestroyWindow(h);
        return std::nullopt;
    };
    std::size_t stepsRun = 0;
    const auto wait = [&](HeadlessBackend&) { ++stepsRun; };
    runSteps({[&](HeadlessBackend&) { pressBar(8, 95); }, wait, wait, wait});
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(commands().size(), 1u);
    EXPECT_EQ(stepsRun, 3u);
}

// A modal dialog opened from the program's answer disables the window under the held arrow.
TEST_F(ScrollBarTest, ADisabledWindowGetsNoMoreRepeats) {
    showBar(0, 100, 50);
    OnMessage() = [](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VSCROLL)
            EnableWindow(h, FALSE);
        return std::nullopt;
    };
    runSteps({
        [&](HeadlessBackend&) { pressBar(8, 95); },
        [](HeadlessBackend&) {},
        [](HeadlessBackend&) {},
        [&](HeadlessBackend&) { releaseOverBar(8, 95); },
    });
    EXPECT_EQ(commands(), (std::vector<Command>{Code(SB_LINEDOWN)}));
}

TEST_F(ScrollBarTest, RepeatsEndWhenTheMouseIsTakenFromTheBar) {
    showBar(0, 100, 50);
    runSteps({
        [&](HeadlessBackend&) { pressBar(8, 95); },
        [](HeadlessBackend&) { platform::ReleasePartCapture(); },
        [](HeadlessBackend&) {},
        [](HeadlessBackend&) {},
        [&](HeadlessBackend&) { releaseOverBar(8, 95); },
        [](HeadlessBackend&) {},
    });
    EXPECT_EQ(commands(), (std::vector<Command>{Code(SB_LINEDOWN)}));
}

} // namespace
