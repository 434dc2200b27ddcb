/*
 * Checks how a window's update region grows, shrinks, is erased and gets painted, by reading
 * pixels back and counting logged messages. Most tests start from a window that is already red
 * with an empty log, so a changed pixel or a logged message comes from the test's own calls. Some
 * let pump() deliver WM_PAINT and inspect the outcome; others call BeginPaint and EndPaint
 * directly to see the state between them. The log and the message hook live outside the fixture
 * class and are reached through Log() and OnMessage().
 */
#include "tests/platform/core/layer_fixture.h"

namespace {

using layer_testing::kBlue;
using layer_testing::kRed;
using layer_testing::kWhite;
using layer_testing::LayerTest;
using layer_testing::Log;
using layer_testing::OnMessage;

class PaintingTest : public LayerTest {
  protected:
    // A shown window painted red all over, with nothing left to paint.
    HWND redWindow(int width = 40, int height = 30) {
        const HWND hwnd = makeWindow(width, height);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // Uses up the update region left by showing the window, so that no later WM_PAINT or erase
        // touches the red.
        UpdateWindow(hwnd);
        fillClient(hwnd, RGB(255, 0, 0));
        // Cleared last, since showing and painting the window send messages that would upset the
        // counts in the tests.
        Log().clear();
        return hwnd;
    }

    // Counts the window's pixels of each colour inside and outside `area`.
    struct Census {
        int insideMatching = 0, outsideMatching = 0;
    };
    Census census(HWND hwnd, const RECT& area, std::uint32_t colour) {
        Census result;
        RECT client;
        GetClientRect(hwnd, &client);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) {
                // PtInRect leaves out the right and bottom edges, so {5, 6, 15, 20} holds 10 x 14
                // = 140 pixels. `area` is in client coordinates, like x and y.
                const bool inside = PtInRect(&area, {x, y});
                if (pixel(hwnd, x, y) == colour)
                    (inside ? result.insideMatching : result.outsideMatching)++;
            }
        return result;
    }
};

TEST_F(PaintingTest, EraseWhitensOnlyTheUpdateRegion) {
    const HWND hwnd = redWindow();
    const RECT area{5, 6, 15, 20};
    InvalidateRect(hwnd, &area, TRUE);
    pump();
    const Census white = census(hwnd, area, kWhite);
    EXPECT_EQ(white.insideMatching, 10 * 14);
    EXPECT_EQ(white.outsideMatching, 0);
    EXPECT_EQ(countOf(hwnd, WM_ERASEBKGND), 1u);
}

TEST_F(PaintingTest, NothingIsErasedWhereErasingWasNotAsked) {
    const HWND hwnd = redWindow();
    const RECT erased{0, 0, 10, 10};
    const RECT kept{20, 0, 30, 10};
    // The two calls add to one update region but differ in the erase flag; the test expects that
    // difference to be kept for each area.
    InvalidateRect(hwnd, &erased, TRUE);
    InvalidateRect(hwnd, &kept, FALSE);
    std::optional<PAINTSTRUCT> seen;
    OnMessage() = [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // BeginPaint sends WM_ERASEBKGND while this hook is still running; giving no answer to it
        // leaves the erasing to the class brush.
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        // Copied out because `ps` ends with the handler, while the checks run after pump().
        seen = ps;
        EndPaint(h, &ps);
        return 0;
    };
    pump();
    ASSERT_TRUE(seen);
    // rcPaint is the bounding box of both areas, so it also spans the columns from 10 to 20 that
    // nobody invalidated.
    EXPECT_EQ(seen->rcPaint, (RECT{0, 0, 30, 10}));
    EXPECT_FALSE(seen->fErase) << "the class brush erased what was asked";
    EXPECT_EQ(census(hwnd, erased, kWhite).insideMatching, 100);
    EXPECT_EQ(census(hwnd, kept, kRed).insideMatching, 100);
    EXPECT_EQ(census(hwnd, erased, kWhite).outsideMatching, 0);
}

TEST_F(PaintingTest, ThePaintDcIsClippedToTheUpdateRegion) {
    const HWND hwnd = redWindow();
    const RECT first{0, 0, 10, 10};
    const RECT second{25, 15, 35, 25};
    InvalidateRect(hwnd, &first, FALSE);
    InvalidateRect(hwnd, &second, FALSE);
    OnMessage() = [](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(h, &ps);
        // Reaches past the window on every side, so only the clipping of the paint DC can limit
        // the fill.
        const RECT everything{-100, -100, 1000, 1000};
        FillRect(hdc, &everything, (HBRUSH)GetStockObject(BLACK_BRUSH));
        EndPaint(h, &ps);
        return 0;
    };
    pump();
    int black = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (pixel(hwnd, x, y) == 0) {
                ++black;
                EXPECT_TRUE(PtInRect(&first, {x, y}) || PtInRect(&second, {x, y})) << x << "," << y;
            }
    // The two areas are apart, so 100 + 100 pixels. Without this count the loop would also pass if
    // nothing had been painted.
    EXPECT_EQ(black, 200);
}

TEST_F(PaintingTest, BeginPaintValidatesAndWhatIsInvalidatedMeanwhileWaits) {
    const HWND hwnd = redWindow();
    InvalidateRect(hwnd, nullptr, FALSE);
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(hwnd, &bounds, FALSE));
    EXPECT_EQ(bounds, (RECT{0, 0, 40, 30}));
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    // The region is emptied by BeginPaint, not by EndPaint. That is why the rectangle invalidated
    // next must survive EndPaint.
    EXPECT_FALSE(GetUpdateRect(hwnd, &bounds, FALSE));
    const RECT again{1, 1, 2, 2};
    InvalidateRect(hwnd, &again, FALSE);
    EndPaint(hwnd, &ps);
    EXPECT_TRUE(GetUpdateRect(hwnd, &bounds, FALSE));
    EXPECT_EQ(bounds, again);
}

TEST_F(PaintingTest, ValidatingPartOfTheRegionLeavesTheRest) {
    const HWND hwnd = redWindow();
    InvalidateRect(hwnd, nullptr, TRUE);
    const RECT left{0, 0, 20, 30};
    ValidateRect(hwnd, &left);
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(hwnd, &bounds, FALSE));
    // Taking away the left half leaves a plain rectangle, so the bounds describe the remaining
    // region exactly.
    EXPECT_EQ(bounds, (RECT{20, 0, 40, 30}));
    pump();
    EXPECT_EQ(census(hwnd, left, kRed).insideMatching, 600) << "validated, so never erased";
    // The right half is 20 x 30 = 600 pixels, all of them erased.
    EXPECT_EQ(census(hwnd, left, kWhite).outsideMatching, 600);
}

TEST_F(PaintingTest, GetUpdateRectCanEraseFirst) {
    const HWND hwnd = redWindow();
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT bounds;
    // TRUE has the background erased at once but leaves the region invalid, so BeginPaint still
    // has an area to paint and must not erase it again.
    EXPECT_TRUE(GetUpdateRect(hwnd, &bounds, TRUE));
    EXPECT_EQ(pixel(hwnd, 3, 3), kWhite);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    EXPECT_EQ(countOf(hwnd, WM_ERASEBKGND), 1u) << "erased once only";
}

TEST_F(PaintingTest, WithoutAClassBrushTheProgramIsToldToErase) {
    registerClass("Bare", 0, nullptr);
    const HWND hwnd = CreateWindow("Bare", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                                   nullptr, kProgramInstance, nullptr);
    fillClient(hwnd, RGB(255, 0, 0));
    InvalidateRect(hwnd, nullptr, TRUE);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    // With no brush, default handling of WM_ERASEBKGND erases nothing, and BeginPaint passes that
    // on through fErase. The red pixel below confirms it.
    EXPECT_TRUE(ps.fErase);
    EndPaint(hwnd, &ps);
    EXPECT_EQ(pixel(hwnd, 5, 5), kRed);
}

TEST_F(PaintingTest, InvalidatingAParentRepaintsTheChildrenUnderIt) {
    const HWND parent = redWindow(100, 60);
    const HWND under = makeChild(parent, 1, {10, 10, 30, 30});
    const HWND elsewhere = makeChild(parent, 2, {60, 10, 80, 30});
    // Drains the painting caused by creating the children, so the counts below start from zero.
    pump();
    Log().clear();
    // Covers the first child completely and ends at x = 40, short of the second child at x = 60.
    const RECT area{0, 0, 40, 40};
    InvalidateRect(parent, &area, TRUE);
    pump();
    EXPECT_EQ(countOf(parent, WM_PAINT), 1u);
    EXPECT_EQ(countOf(under, WM_PAINT), 1u);
    EXPECT_EQ(countOf(elsewhere, WM_PAINT), 0u);
    // The parent paints before the child that lies over it.
    std::vector<HWND> painted;
    for (const auto& entry : Log())
        if (entry.message == WM_PAINT)
            painted.push_back(entry.hwnd);
    EXPECT_EQ(painted, (std::vector<HWND>{parent, under}));
}

TEST_F(PaintingTest, AChildDcReachesOnlyTheChild) {
    const HWND parent = redWindow(100, 60);
    const HWND child = makeChild(parent, 1, {10, 10, 30, 40});
    pump();
    // The parent is filled first, so its red cannot land over the child's blue.
    fillClient(parent, RGB(255, 0, 0));
    fillClient(child, RGB(0, 0, 255));
    const RECT inParent{10, 10, 30, 40};
    // The child's 20 x 30 pixels are read through the parent, at the parent's coordinates.
    EXPECT_EQ(census(parent, inParent, kBlue).insideMatching, 600);
    EXPECT_EQ(census(parent, inParent, kBlue).outsideMatching, 0);
    EXPECT_EQ(pixel(child, 0, 0), kBlue);
}

TEST_F(PaintingTest, HidingAChildRepaintsWhatItCovered) {
    const HWND parent = redWindow(100, 60);
    const HWND child = makeChild(parent, 1, {10, 10, 30, 40});
    pump();
    Log().clear();
    ShowWindow(child, SW_HIDE);
    RECT bounds;
    // Read before any pump(), which would paint the parent and empty the region.
    EXPECT_TRUE(GetUpdateRect(parent, &bounds, FALSE));
    EXPECT_EQ(bounds, (RECT{10, 10, 30, 40}));
}

} // namespace
