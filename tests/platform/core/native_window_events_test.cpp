// What the host does to a top-level window: resize, minimise, restore, move, close.
#include "platform/inspection/script_actions.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/case_names.h"

namespace {

using layer_testing::kRed;
using layer_testing::kWhite;
using layer_testing::LayerTest;
using layer_testing::Log;
using layer_testing::OnMessage;

class NativeWindowEventsTest : public LayerTest {
  protected:
    // Gives each test a visible red window and an empty log. UpdateWindow gets the first paint
    // over before the fill, so white found later comes from a new erase, and a record found later
    // comes from what the test itself did.
    HWND shown(const char* className, UINT classStyle, int width = 100, int height = 50) {
        const HWND hwnd = makeWindow(width, height, classStyle, className);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        fillClient(hwnd, RGB(255, 0, 0));
        Log().clear();
        return hwnd;
    }

    // Reads the pending update rectangle without erasing, so asking does not change what is asked
    // about. With nothing pending it gives an empty rectangle, which the cases write as {}.
    static RECT updateBounds(HWND hwnd) {
        RECT bounds{};
        GetUpdateRect(hwnd, &bounds, FALSE);
        return bounds;
    }
};

struct ResizeCase {
    const char* name;
    UINT classStyle;
    int width, height;
    RECT invalid; // after a window of 100 x 50
};

// The stream keeps its number base, so std::dec has to follow the style or the sizes would come
// out in hexadecimal too.
void PrintTo(const ResizeCase& c, std::ostream* os) {
    const RECT& r = c.invalid;
    *os << c.name << ": class style 0x" << std::hex << c.classStyle << std::dec << ", to "
        << c.width << " x " << c.height << " invalidates (" << r.left << ", " << r.top << ")-("
        << r.right << ", " << r.bottom << ")";
}

class ResizeTest : public NativeWindowEventsTest,
                   public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, SendsTheNewSizeAndInvalidatesWhatTheClassAsks) {
    const ResizeCase& c = GetParam();
    const HWND hwnd = shown(c.name, c.classStyle);
    platform::ResizeWindow(backend(), hwnd, c.width, c.height);
    MSG msg;
    // A full pump would go on to paint, and painting would empty the update region before
    // updateBounds could read it.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); // takes the event in, paints nothing
    const auto sizes = recordsOf(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZENORMAL);
    EXPECT_EQ(LOWORD(sizes[0].lParam), c.width);
    EXPECT_EQ(HIWORD(sizes[0].lParam), c.height);
    EXPECT_EQ(updateBounds(hwnd), c.invalid);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client, (RECT{0, 0, c.width, c.height}));
}

// The name also serves as the window class name. Without a redraw style only the newly gained
// strip is invalid: 100 to 130 wide gives x from 100 to 130. With one, a change along its own axis
// invalidates the whole client area, so CS_HREDRAW does nothing when only the height goes from 50
// to 40.
const ResizeCase kResizes[] = {
    ResizeCase{"RedrawBothWider", CS_HREDRAW | CS_VREDRAW, 120, 50, {0, 0, 120, 50}},
    ResizeCase{"RedrawBothLower", CS_HREDRAW | CS_VREDRAW, 100, 40, {0, 0, 100, 40}},
    ResizeCase{"RedrawWidthLower", CS_HREDRAW, 100, 40, {}},
    ResizeCase{"RedrawHeightLower", CS_VREDRAW, 100, 40, {0, 0, 100, 40}},
    ResizeCase{"PlainWider", 0, 130, 50, {100, 0, 130, 50}},
    ResizeCase{"PlainHigher", 0, 100, 70, {0, 50, 100, 70}},
    ResizeCase{"PlainSmaller", 0, 60, 30, {}}};

INSTANTIATE_TEST_SUITE_P(Cases, ResizeTest, ::testing::ValuesIn(kResizes),
                         testing_support::CaseNames(kResizes, &ResizeCase::name));

TEST_F(NativeWindowEventsTest, AResizedRedrawClassIsErasedWhole) {
    const HWND hwnd = shown("Redraw", CS_HREDRAW | CS_VREDRAW);
    platform::ResizeWindow(backend(), hwnd, 90, 40);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 1u);
    // First, last and middle pixel of 90 x 40. Red left at one of them would mean that only part
    // of the window was erased.
    for (const POINT p : {POINT{0, 0}, POINT{89, 39}, POINT{45, 20}})
        EXPECT_EQ(pixel(hwnd, p.x, p.y), kWhite);
    // From here on the backend's record is asked rather than the window, so a repaint that never
    // reached the backend would fail.
    const auto* record = backend().record(platform::NativeWindowOf(hwnd));
    EXPECT_EQ(record->pixels.width(), 90) << "the new size was presented";
    EXPECT_EQ(*backend().windowPixel(platform::NativeWindowOf(hwnd), 89, 39), kWhite);
}

TEST_F(NativeWindowEventsTest, MinimisedWindowsReportNoSizeAndPaintNothing) {
    const HWND hwnd = shown("Plain", 0);
    platform::MinimiseWindow(backend(), hwnd);
    pump();
    ASSERT_EQ(recordsOf(hwnd, WM_SIZE).size(), 1u);
    EXPECT_EQ(recordsOf(hwnd, WM_SIZE)[0].wParam, SIZEICONIC);
    EXPECT_EQ(recordsOf(hwnd, WM_SIZE)[0].lParam, 0);
    EXPECT_TRUE(IsIconic(hwnd));
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client, RECT{});
    // Even an explicit invalidation must not lead to a paint while minimised. The count below
    // covers both pumps, since the log was last cleared in shown().
    InvalidateRect(hwnd, nullptr, TRUE);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 0u);

    // Drops the SIZEICONIC record, so that the single WM_SIZE expected next can only be the one
    // from restoring.
    Log().clear();
    platform::RestoreWindow(backend(), hwnd);
    pump();
    const auto sizes = recordsOf(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZENORMAL);
    EXPECT_EQ(sizes[0].lParam, MAKELONG(100, 50));
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(countOf(hwnd, WM_PAINT), 1u);
    EXPECT_EQ(pixel(hwnd, 50, 25), kWhite) << "restored windows are painted anew";
}

TEST_F(NativeWindowEventsTest, MovingTellsWhereTheClientAreaNowIs) {
    const HWND hwnd = shown("Plain", 0);
    backend().moveTo(platform::NativeWindowOf(hwnd), 300, 200);
    pump();
    ASSERT_EQ(countOf(hwnd, WM_MOVE), 1u);
    EXPECT_EQ(recordsOf(hwnd, WM_MOVE)[0].lParam, MAKELONG(300, 200));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // The window rectangle is the client area at its new place, with no frame added: 300 + 100 =
    // 400 and 200 + 50 = 250.
    EXPECT_EQ(rect, (RECT{300, 200, 400, 250}));
    EXPECT_EQ(countOf(hwnd, WM_SIZE), 0u);
}

TEST_F(NativeWindowEventsTest, MoveWindowMovesTheNativeWindow) {
    const HWND hwnd = shown("Plain", 0);
    // Nothing is pumped before the checks: WM_SIZE has to arrive within the call itself. Asking
    // for a repaint invalidates all of 70 x 80, although the class has no redraw style and a
    // resize by the host would invalidate only the gained strip.
    EXPECT_TRUE(MoveWindow(hwnd, 5, 6, 70, 80, TRUE));
    const auto* record = backend().record(platform::NativeWindowOf(hwnd));
    EXPECT_EQ(record->x, 5);
    EXPECT_EQ(record->height, 80);
    ASSERT_EQ(countOf(hwnd, WM_SIZE), 1u);
    EXPECT_EQ(recordsOf(hwnd, WM_SIZE)[0].lParam, MAKELONG(70, 80));
    EXPECT_EQ(updateBounds(hwnd), (RECT{0, 0, 70, 80}));
}

TEST_F(NativeWindowEventsTest, MovingAChildRepaintsWhereItWasAndWhereItIs) {
    const HWND parent = shown("Plain", 0, 200, 100);
    const HWND child = makeChild(parent, 1, {10, 10, 30, 30});
    // Settles the child's creation and first paint, so that the update rectangles and messages
    // read below come from the move alone.
    pump();
    Log().clear();
    // Takes a position and a size, whereas makeChild took corners: 10 to 30 is already 20 wide, so
    // the size stays as it was.
    MoveWindow(child, 50, 10, 20, 20, TRUE);
    EXPECT_EQ(countOf(child, WM_SIZE), 0u) << "same size";
    EXPECT_EQ(recordsOf(child, WM_MOVE).at(0).lParam, MAKELONG(50, 10));
    EXPECT_EQ(updateBounds(parent), (RECT{10, 10, 30, 30})) << "where it was";
    EXPECT_EQ(updateBounds(child), (RECT{0, 0, 20, 20})) << "where it is";
    pump();
    // The point 15, 15 lay under the child before the move, so the parent has to fill it now.
    EXPECT_EQ(pixel(parent, 15, 15), kWhite);
}

TEST_F(NativeWindowEventsTest, CloseGoesToTheWindowUnlessItIsDisabled) {
    const HWND hwnd = shown("Plain", 0);
    // Answering WM_CLOSE here keeps it from the default handling, which would destroy the window
    // and leave nothing to check at the end.
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
    };
    EnableWindow(hwnd, FALSE);
    platform::RequestClose(backend(), hwnd);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_CLOSE), 0u);
    EnableWindow(hwnd, TRUE);
    platform::RequestClose(backend(), hwnd);
    pump();
    EXPECT_EQ(countOf(hwnd, WM_CLOSE), 1u);
    EXPECT_TRUE(IsWindow(hwnd)) << "a window that handles WM_CLOSE itself stays";
}

TEST_F(NativeWindowEventsTest, ExposedWindowsAreShownAgain) {
    const HWND hwnd = shown("Plain", 0);
    // Gets any frame still due out of the way, so that the count taken next grows only by the
    // exposure.
    pump();
    const int before = backend().framesPresented();
    backend().expose(platform::NativeWindowOf(hwnd));
    pump();
    EXPECT_EQ(backend().framesPresented(), before + 1);
    // Still red: the exposure presents the pixels the window already had. A repaint would have
    // erased them to white.
    EXPECT_EQ(*backend().windowPixel(platform::NativeWindowOf(hwnd), 3, 3), kRed);
}

} // namespace
