// What the scroll bar looks like: Windows 3.1's arrows, shaft and thumb, and how a press shows.
#include "platform/nonclient/scrollbar.h"
#include "platform/nonclient/scrollbar_paint.h"
#include "tests/platform/nonclient/scrollbar_fixture.h"

#include <string>

namespace {

using scrollbar_testing::ScrollBarWindowTest;

// These are the painter's own colours, so the window tests check where each colour lies and not
// its value. The DC test at the end compares with literal RGB values instead.
constexpr std::uint32_t kBlack = platform::kScrollOutline;
constexpr std::uint32_t kWhite = platform::kScrollHighlight;
constexpr std::uint32_t kGrey = platform::kScrollShadow;
constexpr std::uint32_t kFace = platform::kScrollFace;
constexpr std::uint32_t kShaft = platform::kScrollShaft;
constexpr std::uint32_t kDarkShaft = platform::kScrollShaftPressed;

// One pixel in the bar's own coordinates; what names the detail in a failure message.
struct Expected {
    int x, y;
    std::uint32_t pixel;
    const char* what;
};

using ScrollBarLookTest = ScrollBarWindowTest;

class ScrollBarPixels : public ScrollBarWindowTest {
  protected:
    // Reads the window's surface as it stands and does not pump, so the caller decides whether
    // pending messages run first.
    void expectPixels(const std::vector<Expected>& expected, const std::string& when) {
        for (const Expected& e : expected)
            EXPECT_EQ(barPixel(e.x, e.y), e.pixel)
                << when << ": " << e.what << " at " << e.x << ", " << e.y;
    }
};

// A 17 x 100 bar: the up arrow on rows 0-16, the down arrow on 83-99.
const std::vector<Expected> kArrows{
    {0, 0, kBlack, "outline"},
    {16, 8, kBlack, "outline"},
    {8, 16, kBlack, "the up arrow's last line"},
    {1, 1, kWhite, "light top left"},
    {8, 1, kWhite, "light top"},
    {15, 1, kGrey, "the shadow takes the top right corner"},
    {15, 15, kGrey, "shadow"},
    {14, 14, kGrey, "shadow, second line"},
    {13, 13, kFace, "face"},
    {8, 6, kBlack, "the triangle's tip"},
    {7, 6, kFace, "beside the tip"},
    {5, 9, kBlack, "the triangle's base"},
    {11, 9, kBlack, "the triangle's base"},
    {4, 9, kFace, "past the base"},
    {8, 10, kFace, "under the base"},
    {8, 83, kBlack, "the down arrow's first line"},
    {5, 89, kBlack, "the down triangle's base"},
    {11, 89, kBlack, "the down triangle's base"},
    {8, 92, kBlack, "the down triangle's tip"},
    {7, 92, kFace, "beside the tip"},
    {1, 84, kWhite, "light"},
    {15, 98, kGrey, "shadow"},
    {0, 50, kBlack, "the shaft's outline"},
    {16, 50, kBlack, "the shaft's outline"},
};

TEST_F(ScrollBarPixels, ArrowsAndTheThumbAtEitherEnd) {
    // At the minimum the thumb's top is on row 16, so it covers rows 16 to 32 and shares its
    // outline with the up arrow's last line. Both are black there, which is why the arrows' list
    // holds with the thumb at either end.
    showBar(0, 100, 0);
    expectPixels(kArrows, "at the top");
    expectPixels(
        {
            {8, 16, kBlack, "the thumb's outline on the arrow's"},
            {8, 17, kWhite, "the thumb lit at the top"},
            {1, 24, kWhite, "the thumb lit at the left"},
            {8, 24, kFace, "the thumb's face"},
            {15, 24, kGrey, "the thumb's shadow"},
            {8, 31, kGrey, "the thumb's shadow"},
            {8, 32, kBlack, "the thumb's outline"},
            {8, 33, kShaft, "shaft below the thumb"},
            {8, 68, kShaft, "shaft"},
        },
        "at 0");

    // There is no pump after this call, so the new look must be on the surface by the time it
    // returns. The thumb's top moves the full 51 pixels of travel, from 16 to 67.
    SetScrollPos(hwnd, SB_VERT, 100, TRUE);
    expectPixels(kArrows, "at the bottom");
    expectPixels(
        {
            {8, 17, kShaft, "shaft where the thumb was"},
            {8, 66, kShaft, "shaft above the thumb"},
            {8, 67, kBlack, "the thumb's outline"},
            {8, 68, kWhite, "the thumb lit at the top"},
            {8, 82, kGrey, "the thumb's shadow"},
            {8, 83, kBlack, "the thumb's outline on the arrow's"},
        },
        "at 100");
}

TEST_F(ScrollBarPixels, AHeldArrowIsSunkenUntilThePointerLeavesIt) {
    showBar(0, 100, 50);
    // A pressed arrow's triangle moves by one pixel each way: the tip from 8, 6 to 9, 7 and the
    // base's left end from 5, 9 to 6, 10.
    const std::vector<Expected> sunken{
        {1, 1, kGrey, "shadow inside the top left"},
        {8, 1, kGrey, "shadow along the top"},
        {15, 15, kFace, "no shadow at the bottom right"},
        {9, 7, kBlack, "the tip pushed down and right"},
        {8, 6, kFace, "where the tip was"},
        {6, 10, kBlack, "the base pushed down and right"},
    };
    // Each of these points has another colour in the sunken list, so neither look can pass for the
    // other.
    const std::vector<Expected> raised{
        {1, 1, kWhite, "light top left"},
        {15, 15, kGrey, "shadow"},
        {8, 6, kBlack, "the tip"},
    };
    pressBar(8, 5);
    pump();
    expectPixels(sunken, "held");
    // Row 40 is on the shaft, off the arrow. The button is still down, so the press goes on and
    // only its look changes.
    moveOverBar(8, 40);
    pump();
    expectPixels(raised, "pointer gone");
    // A different point from the one pressed: being anywhere on the held arrow is enough to sink
    // it again.
    moveOverBar(2, 12);
    pump();
    expectPixels(sunken, "pointer back");
    releaseOverBar(2, 12);
    pump();
    expectPixels(raised, "released");
}

TEST_F(ScrollBarPixels, TheHeldPartOfTheShaftIsDarker) {
    showBar(0, 100, 0); // the thumb on 16-32
    // Darkens the whole stretch from the thumb's end to the down arrow, rows 33 to 82, and not
    // just the place under the pointer. No answer to the page command is set up here, so the thumb
    // stays at the top and the stretch keeps its size.
    pressBar(8, 70);
    pump();
    expectPixels(
        {
            {8, 33, kDarkShaft, "just below the thumb"},
            {8, 70, kDarkShaft, "under the pointer"},
            {15, 82, kDarkShaft, "just above the arrow"},
            {0, 70, kBlack, "the outline stays"},
            {8, 24, kFace, "the thumb stays"},
            {8, 88, kFace, "the arrow stays"},
        },
        "held below the thumb");
    releaseOverBar(8, 70);
    pump();
    expectPixels({{8, 70, kShaft, "light again"}, {8, 33, kShaft, "light again"}}, "released");
}

// A control's bar, painted through the model into a rectangle of any DC.
TEST_F(ScrollBarLookTest, TheModelPaintsIntoARectangleOfADc) {
    const HDC screen = GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the window's DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with that would have no colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 80);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    const RECT all{0, 0, 60, 80};
    // With a white ground, the white points just outside the rectangle, such as 29, 40 and 38, 70,
    // show that the bar paints nothing beyond its edges.
    FillRect(memory, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));

    int redraws = 0;
    platform::ScrollBar bar([](WPARAM, LONG) {}, [&] { ++redraws; });
    bar.setRange(0, 10);
    bar.setPosition(10);
    // The same 17 x 60 as the rectangle passed to paint, whose right and bottom edges, 47 and 70,
    // are exclusive.
    bar.setSize(17, 60);
    bar.paint(memory, RECT{30, 10, 47, 70});
    // Points are in the bitmap's coordinates; taking off 30 and 10 gives the bar's own, so 38, 16
    // is the tip at 8, 6.
    const struct {
        int x, y;
        COLORREF colour;
    } expected[] = {
        {29, 40, RGB(255, 255, 255)},
        {30, 40, RGB(0, 0, 0)},
        {46, 40, RGB(0, 0, 0)},
        {47, 40, RGB(255, 255, 255)},
        {38, 9, RGB(255, 255, 255)},
        {38, 10, RGB(0, 0, 0)},
        {31, 11, RGB(255, 255, 255)},
        {38, 16, RGB(0, 0, 0)}, // the up arrow's tip
        {38, 70, RGB(255, 255, 255)},
        {38, 69, RGB(0, 0, 0)},
        // the thumb at the bottom of its travel: its top at 10 + 60 - 17 + 1 - 17
        {38, 37, RGB(0, 0, 0)},
        {38, 38, RGB(255, 255, 255)},
        {38, 30, RGB(192, 192, 192)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(GetPixel(memory, e.x, e.y), e.colour) << e.x << ", " << e.y;
    // The count runs from the bar's construction, so setting the range, position and size must not
    // have asked for a redraw either.
    EXPECT_EQ(redraws, 0) << "painting is the owner's call, not a request";

    // The old bitmap goes back first, since a bitmap must not be deleted while it is selected into
    // a DC.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, screen);
}

} // namespace
