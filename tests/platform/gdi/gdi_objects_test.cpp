// The life of GDI objects and device contexts.
#include "tests/platform/core/layer_fixture.h"

#include <set>
#include <string>

namespace {

using layer_testing::LayerTest;

// Adds nothing to LayerTest but a suite name of its own; `makeWindow` comes from the base class.
class GdiObjectsTest : public LayerTest {};

TEST_F(GdiObjectsTest, SelectObjectGivesWhatWasSelectedBefore) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP first = CreateCompatibleBitmap(hdc, 2, 2);
    const HBITMAP second = CreateCompatibleBitmap(hdc, 3, 3);
    // Keeps the DC's own 1 x 1 bitmap, which is needed later to take `second` out again.
    const HGDIOBJ original = SelectObject(hdc, first);
    ASSERT_TRUE(original) << "a memory DC starts with a bitmap of its own";
    BITMAP bm;
    GetObject(original, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(SelectObject(hdc, second), HGDIOBJ(first));
    EXPECT_EQ(SelectObject(hdc, original), HGDIOBJ(second));

    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // Brushes and bitmaps are selected separately: this returns the white brush a new DC starts
    // with, not the bitmap selected just before.
    EXPECT_EQ(SelectObject(hdc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_BRUSH)), HGDIOBJ(brush));
}

TEST_F(GdiObjectsTest, ABitmapLivesInOneDcAtATime) {
    const HDC one = CreateCompatibleDC(nullptr);
    const HDC other = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(one, 2, 2);
    const HGDIOBJ original = SelectObject(one, bitmap);
    // Refused because `one` still holds the bitmap. Once `original` is back in `one`, the same
    // call succeeds.
    EXPECT_FALSE(SelectObject(other, bitmap));
    SelectObject(one, original);
    EXPECT_TRUE(SelectObject(other, bitmap));

    const HWND hwnd = makeWindow();
    const HDC windowDC = GetDC(hwnd);
    EXPECT_FALSE(SelectObject(windowDC, CreateCompatibleBitmap(windowDC, 2, 2)))
        << "a window DC draws into its window";
    ReleaseDC(hwnd, windowDC);
}

TEST_F(GdiObjectsTest, DeleteObjectRefusesStockAndSelectedObjects) {
    // The stock brush numbers follow one another, so the loop reaches all of them, the hollow
    // brush included.
    for (int id = WHITE_BRUSH; id <= NULL_BRUSH; ++id)
        EXPECT_FALSE(DeleteObject(GetStockObject(id))) << id;
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 2, 2);
    const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    const HGDIOBJ original = SelectObject(hdc, bitmap);
    SelectObject(hdc, brush);
    // A refused deletion must leave the object whole: the same brush is deleted successfully
    // further down.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(brush));
    // Refused although it is not selected at this moment, since `bitmap` has taken its place.
    EXPECT_FALSE(DeleteObject(original)) << "the DC's own bitmap is not the program's";
    // Selecting another brush releases this one, and only then can it be deleted.
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "already gone";
}

TEST_F(GdiObjectsTest, DeletingTheDcFreesTheBitmapStillSelected) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 2, 2);
    // Left selected on purpose; the other tests put the original bitmap back first.
    SelectObject(hdc, bitmap);
    EXPECT_TRUE(DeleteDC(hdc));
    // Success here means that DeleteDC let go of the bitmap without destroying it.
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiObjectsTest, WindowDcsAndMemoryDcsGoBackTheirOwnWay) {
    const HWND hwnd = makeWindow();
    const HWND other = makeWindow();
    const HDC windowDC = GetDC(hwnd);
    // Made to match the window DC but not tied to it: it is still there to be deleted after the
    // window DC has been released.
    const HDC memory = CreateCompatibleDC(windowDC);
    // Each refused call must leave its DC as it was, or the proper release and deletion below
    // would fail.
    EXPECT_FALSE(DeleteDC(windowDC));
    EXPECT_FALSE(ReleaseDC(hwnd, memory));
    EXPECT_FALSE(ReleaseDC(other, windowDC));
    EXPECT_TRUE(ReleaseDC(hwnd, windowDC));
    EXPECT_FALSE(ReleaseDC(hwnd, windowDC));
    EXPECT_TRUE(DeleteDC(memory));
}

// Every call on a DC, bitmap or brush that is gone fails, as in Windows, and crashes nothing.
TEST_F(GdiObjectsTest, StaleHandlesAreRefused) {
    // Serves as the good partner in calls that take two handles, so the bad one alone explains the
    // failure.
    const HDC live = CreateCompatibleDC(nullptr);
    const HDC staleDC = CreateCompatibleDC(nullptr);
    const HBITMAP staleBitmap = CreateCompatibleBitmap(live, 2, 2);
    const HBRUSH staleBrush = CreateSolidBrush(RGB(1, 1, 1));
    DeleteDC(staleDC);
    DeleteObject(staleBitmap);
    DeleteObject(staleBrush);
    // A handle value that no call in this test returned, whereas `staleDC` was valid once. Both
    // must be refused.
    const HDC foreignDC(static_cast<WORD>(0x5555));

    for (const HDC bad : {staleDC, foreignDC}) {
        EXPECT_FALSE(BitBlt(bad, 0, 0, 1, 1, live, 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(live, 0, 0, 1, 1, bad, 0, 0, SRCCOPY));
        EXPECT_FALSE(PatBlt(bad, 0, 0, 1, 1, PATCOPY));
        const RECT r{0, 0, 1, 1};
        EXPECT_FALSE(FillRect(bad, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)));
        // Colour calls report failure with CLR_INVALID because 0 would be an ordinary black.
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(bad, 0, 0, 0), CLR_INVALID);
        EXPECT_FALSE(SelectObject(bad, GetStockObject(BLACK_BRUSH)));
        EXPECT_FALSE(DeleteDC(bad));
        // A null DC is accepted here and means the screen, but a bad handle must not be treated as
        // null.
        EXPECT_FALSE(CreateCompatibleDC(bad));
        EXPECT_FALSE(CreateCompatibleBitmap(bad, 2, 2));
        POINT point{3, 4};
        EXPECT_FALSE(DPtoLP(bad, &point, 1));
    }
    BITMAP bm;
    EXPECT_EQ(GetObject(staleBitmap, sizeof(bm), &bm), 0);
    EXPECT_FALSE(SelectObject(live, staleBitmap));
    EXPECT_FALSE(SelectObject(live, staleBrush));
    const RECT r{0, 0, 1, 1};
    EXPECT_FALSE(FillRect(live, &r, staleBrush));
    EXPECT_FALSE(DeleteObject(HGDIOBJ(static_cast<WORD>(0x6666))));

    const HWND hwnd = makeWindow();
    const HDC orphan = GetDC(hwnd);
    // Destroying the window ends its DC too, without a ReleaseDC.
    DestroyWindow(hwnd);
    EXPECT_FALSE(PatBlt(orphan, 0, 0, 1, 1, BLACKNESS)) << "the DC's window is gone";
}

TEST_F(GdiObjectsTest, GetObjectCopiesNoMoreThanAsked) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 5, 6);
    // The -1 values show which fields were written. Two ints are asked for, so the third must keep
    // its -1.
    int fields[3] = {-1, -1, -1};
    EXPECT_EQ(GetObject(bitmap, 2 * sizeof(int), fields), static_cast<int>(2 * sizeof(int)));
    EXPECT_EQ(fields[0], 0);  // bmType
    EXPECT_EQ(fields[1], 5);  // bmWidth
    EXPECT_EQ(fields[2], -1); // bmHeight not asked for
    LOGBRUSH logBrush;
    EXPECT_EQ(GetObject(CreateSolidBrush(RGB(1, 2, 3)), sizeof(logBrush), &logBrush),
              static_cast<int>(sizeof(logBrush)));
    EXPECT_EQ(logBrush.lbStyle, BS_SOLID);
    EXPECT_EQ(logBrush.lbColor, RGB(1, 2, 3));
}

TEST_F(GdiObjectsTest, StockBrushesHaveTheirWindowsColours) {
    // Indexed by the stock number itself, which works because WHITE_BRUSH is 0 and the shades
    // follow in order down to BLACK_BRUSH at 4.
    const COLORREF expected[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                 RGB(64, 64, 64), RGB(0, 0, 0)};
    // Collects the handles: five different values mean that no two stock brushes share one.
    std::set<WORD> handles;
    for (int id = WHITE_BRUSH; id <= BLACK_BRUSH; ++id) {
        LOGBRUSH logBrush;
        // Stops the test on failure, since `logBrush` would otherwise be read without having been
        // filled.
        ASSERT_GT(GetObject(GetStockObject(id), sizeof(logBrush), &logBrush), 0) << id;
        EXPECT_EQ(logBrush.lbStyle, BS_SOLID);
        EXPECT_EQ(logBrush.lbColor, expected[id]) << id;
        handles.insert(GetStockObject(id).value);
    }
    // Checked outside the loop because a hollow brush has a style but no colour to compare.
    LOGBRUSH hollow;
    GetObject(GetStockObject(NULL_BRUSH), sizeof(hollow), &hollow);
    EXPECT_EQ(hollow.lbStyle, BS_NULL);
    EXPECT_EQ(handles.size(), 5u);
    // Asking twice gives the same handle, which the comparisons with GetStockObject in the other
    // tests rely on.
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(GetStockObject(99));
}

TEST_F(GdiObjectsTest, WithoutALayerEveryCallFails) {
    // Ends the layer the fixture started, so the calls below find none running.
    platform::StopLayer();
    EXPECT_FALSE(GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(CreateCompatibleDC(nullptr));
    EXPECT_FALSE(CreateSolidBrush(0));
    EXPECT_FALSE(GetDC(nullptr));
    MSG msg;
    // The result has to be 0. The -1 that GetMessage can return for an error counts as true and
    // would keep a `while (GetMessage(...))` loop running.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)) << "a loop without a layer ends";
}

} // namespace
