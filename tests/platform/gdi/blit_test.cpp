// Copying and filling pixels through device contexts.
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/case_names.h"

#include <string>

namespace {

using layer_testing::kRed;
using layer_testing::kWhite;
using layer_testing::LayerTest;

constexpr COLORREF kPaper = RGB(255, 255, 255);

// A distinct colour for every source pixel.
constexpr COLORREF sourceColour(int x, int y) {
    // For the 4 x 4 source red runs from 10 to 13 and green from 20 to 23, so a misplaced pixel's
    // colour tells where it came from: RGB(12, 21, 99) is (2, 1). None of them equals kPaper.
    return RGB(static_cast<BYTE>(10 + x), static_cast<BYTE>(20 + y), 99);
}

class BlitTest : public LayerTest {
  protected:
    // A memory DC drawing into a new bitmap of the size given.
    static HDC memoryDC(int width, int height) {
        const HDC hdc = CreateCompatibleDC(nullptr);
        SelectObject(hdc, CreateCompatibleBitmap(hdc, width, height));
        return hdc;
    }

    static HDC sourceDC() {
        const HDC hdc = memoryDC(4, 4);
        // LandsPixelForPixel relies on this 4 x 4 size in its inSource test; the two have to
        // change together.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                SetPixel(hdc, x, y, sourceColour(x, y));
        return hdc;
    }
};

struct BlitCase {
    const char* name;
    int x, y, width, height, xSrc, ySrc;
};

void PrintTo(const BlitCase& c, std::ostream* os) {
    *os << c.name << ": " << c.width << " x " << c.height << " to (" << c.x << ", " << c.y
        << ") from (" << c.xSrc << ", " << c.ySrc << ")";
}

class ClippedBlitTest : public BlitTest, public ::testing::WithParamInterface<BlitCase> {};

// Every destination pixel is the source pixel that lands on it, or untouched where no source
// pixel does: clipped at both ends.
TEST_P(ClippedBlitTest, LandsPixelForPixel) {
    const BlitCase& c = GetParam();
    const HDC source = sourceDC();
    const HDC dest = memoryDC(6, 6);
    PatBlt(dest, 0, 0, 6, 6, WHITENESS);
    EXPECT_TRUE(BitBlt(dest, c.x, c.y, c.width, c.height, source, c.xSrc, c.ySrc, SRCCOPY));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Maps a destination pixel back to its source pixel. In Part, (3, 1) gives sx = 3 - 2
            // + 1 = 2 and sy = 1 - 0 + 1 = 2.
            const int sx = x - c.x + c.xSrc;
            const int sy = y - c.y + c.ySrc;
            const bool inBlit = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
            const bool inSource = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
            // Both conditions are needed: in Part, column 4 maps to source column 3 but lies
            // outside the blit, and in LargerThanBoth column 2 is in the blit but maps to source
            // column 4, which does not exist.
            EXPECT_EQ(GetPixel(dest, x, y), inBlit && inSource ? sourceColour(sx, sy) : kPaper)
                << x << "," << y;
        }
}

// Empty has no width: nothing may change, yet BitBlt still has to report success.
const BlitCase kBlits[] = {BlitCase{"Whole", 1, 1, 4, 4, 0, 0},
                           BlitCase{"Part", 2, 0, 2, 3, 1, 1},
                           BlitCase{"OffTheLeftAndTop", -2, -1, 4, 4, 0, 0},
                           BlitCase{"OffTheRightAndBottom", 4, 5, 4, 4, 0, 0},
                           BlitCase{"SourceBeforeItsStart", 0, 0, 4, 4, -2, -3},
                           BlitCase{"SourcePastItsEnd", 0, 0, 5, 5, 2, 1},
                           BlitCase{"LargerThanBoth", -3, -3, 20, 20, -1, -1},
                           BlitCase{"Empty", 1, 1, 0, 3, 0, 0}};

INSTANTIATE_TEST_SUITE_P(Cases, ClippedBlitTest, ::testing::ValuesIn(kBlits),
                         testing_support::CaseNames(kBlits, &BlitCase::name));

TEST_F(BlitTest, OntoAWindowItLandsInTheClientAreaAndStopsAtItsEdge) {
    const HWND hwnd = makeWindow(20, 10);
    ShowWindow(hwnd, SW_SHOW);
    // Sends a pending paint now, so that it cannot come after the blit and cover it.
    UpdateWindow(hwnd);
    const HDC source = memoryDC(30, 3);
    PatBlt(source, 0, 0, 30, 3, BLACKNESS);
    const HDC hdc = GetDC(hwnd);
    // Asks for columns 15 to 44 and rows 8 to 10; the 20 x 10 window has room for columns 15 to 19
    // and rows 8 and 9.
    EXPECT_TRUE(BitBlt(hdc, 15, 8, 30, 3, source, 0, 0, SRCCOPY));
    ReleaseDC(hwnd, hdc);
    EXPECT_EQ(pixel(hwnd, 15, 8), 0u);
    EXPECT_EQ(pixel(hwnd, 19, 9), 0u);
    EXPECT_EQ(pixel(hwnd, 14, 8), kWhite);
    EXPECT_EQ(pixel(hwnd, 15, 7), kWhite);
    const auto* surface = backend().record(platform::NativeWindowOf(hwnd));
    EXPECT_EQ(surface->pixels.width(), 20) << "nothing drawn beyond the window";
}

// The drawing of one line bitmap, step by step as the paint does it.
TEST_F(BlitTest, TheProgramsWayOfDrawingABitmapPutsItAtItsPoint) {
    const HWND hwnd = makeWindow(64, 40);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    const HDC hdc = GetDC(hwnd);
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 8, 4);

    const HDC hdcMem = CreateCompatibleDC(hdc);
    SelectObject(hdcMem, bitmap);
    PatBlt(hdcMem, 0, 0, 8, 4, BLACKNESS);
    // One red corner in the black bitmap shows which way round it arrives: it must land at (0 + 7,
    // 18 + 3) = (7, 21).
    SetPixel(hdcMem, 7, 3, RGB(255, 0, 0));
    BITMAP bm;
    GetObject(bitmap, sizeof(bm), &bm);
    POINT ptSize{bm.bmWidth, bm.bmHeight};
    // BitBlt takes logical units while bm holds pixels, hence the conversion; in the mapping used
    // here both are the same.
    DPtoLP(hdc, &ptSize, 1);
    POINT ptOrg{0, 0};
    DPtoLP(hdcMem, &ptOrg, 1);
    EXPECT_EQ(ptSize, (POINT{8, 4}));
    EXPECT_EQ(ptOrg, (POINT{0, 0}));
    EXPECT_TRUE(BitBlt(hdc, 0, 18, ptSize.x, ptSize.y, hdcMem, ptOrg.x, ptOrg.y, SRCCOPY));
    // The DC goes first, since a bitmap cannot be deleted while a DC still has it selected.
    EXPECT_TRUE(DeleteDC(hdcMem));
    EXPECT_TRUE(DeleteObject(bitmap));
    ReleaseDC(hwnd, hdc);

    EXPECT_EQ(pixel(hwnd, 0, 18), 0u);
    EXPECT_EQ(pixel(hwnd, 7, 21), kRed);
    EXPECT_EQ(pixel(hwnd, 8, 21), kWhite);
    EXPECT_EQ(pixel(hwnd, 0, 17), kWhite);
    EXPECT_EQ(pixel(hwnd, 0, 22), kWhite);
}

TEST_F(BlitTest, ABlitWithinOneBitmapCopiesBeforeItOverwrites) {
    const HDC hdc = memoryDC(1, 6);
    for (int y = 0; y < 6; ++y)
        SetPixel(hdc, 0, y, RGB(static_cast<BYTE>(y), 0, 0));
    // Rows 0 to 3 go onto rows 2 to 5 and overlap them. Copying top-down in place would read rows
    // 2 and 3 after they were overwritten, leaving 0 and 1 in rows 4 and 5 instead of 2 and 3.
    BitBlt(hdc, 0, 2, 1, 4, hdc, 0, 0, SRCCOPY);
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ(GetPixel(hdc, 0, y), RGB(static_cast<BYTE>(y - 2), 0, 0)) << y;
}

struct PatternCase {
    const char* name;
    DWORD rop;
    int brush; // a stock object
    COLORREF expected;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.name << ": operation 0x" << std::hex << c.rop << " with stock brush " << std::dec
        << c.brush << " gives 0x" << std::hex << c.expected << std::dec;
}

class PatternTest : public BlitTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, FillsTheRectangleAndNothingElse) {
    const PatternCase& c = GetParam();
    const HDC hdc = memoryDC(4, 4);
    const RECT all{0, 0, 4, 4};
    FillRect(hdc, &all, CreateSolidBrush(RGB(10, 200, 30)));
    SelectObject(hdc, GetStockObject(c.brush));
    // Starting at 3 with an extent of -2 covers columns and rows 1 and 2; 3 itself stays out.
    EXPECT_TRUE(PatBlt(hdc, 3, 3, -2, -2, c.rop)) << "negative extents reach back";
    EXPECT_EQ(GetPixel(hdc, 1, 1), c.expected);
    EXPECT_EQ(GetPixel(hdc, 2, 2), c.expected);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(hdc, 3, 3), RGB(10, 200, 30));
}

// DSTINVERT flips each channel of the ground and PATINVERT xors it with the brush, which for white
// is the same: 255 - 10 = 245, 255 - 200 = 55, 255 - 30 = 225. WHITENESS and BLACKNESS are paired
// with the opposite brush to show that they ignore it.
const PatternCase kPatterns[] = {
    PatternCase{"Brush", PATCOPY, GRAY_BRUSH, RGB(128, 128, 128)},
    PatternCase{"NullBrush", PATCOPY, NULL_BRUSH, RGB(10, 200, 30)},
    PatternCase{"Whiteness", WHITENESS, BLACK_BRUSH, RGB(255, 255, 255)},
    PatternCase{"Blackness", BLACKNESS, WHITE_BRUSH, RGB(0, 0, 0)},
    PatternCase{"Inverted", DSTINVERT, WHITE_BRUSH, RGB(245, 55, 225)},
    PatternCase{"BrushInverted", PATINVERT, WHITE_BRUSH, RGB(245, 55, 225)}};

INSTANTIATE_TEST_SUITE_P(Cases, PatternTest, ::testing::ValuesIn(kPatterns),
                         testing_support::CaseNames(kPatterns, &PatternCase::name));

TEST_F(BlitTest, PixelsOutsideTheDcAreInvalid) {
    const HDC hdc = memoryDC(3, 3);
    // Valid columns are 0 to 2, so 3 is the first one outside.
    EXPECT_EQ(SetPixel(hdc, 3, 0, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(hdc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(hdc, 2, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(hdc, 2, 2), RGB(1, 2, 3));
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 1, 1, hdc, 0, 0, 0x00EE0086)) << "only SRCCOPY copies";
}

} // namespace
