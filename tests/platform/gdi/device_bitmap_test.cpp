// Device-independent bitmaps made into device bitmaps through their colour tables.
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/case_names.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using layer_testing::LayerTest;

// The program hands over its own record: the header and a two-entry colour table.
struct TwoColourInfo {
    // The header comes first and the colours lie right behind it, as in a BITMAPINFO. That lets
    // the tests cast a pointer to this struct to `const BITMAPINFO*`.
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
};

// A negative height is passed on as it is and asks for rows stored top-down. With `coloursUsed`
// left at 0, the table has as many colours as the bit count can index: 2 for one bit, 16 for four.
BITMAPINFOHEADER headerOf(int width, int height, int bitCount, DWORD coloursUsed = 0) {
    BITMAPINFOHEADER header;
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biClrUsed = coloursUsed;
    return header;
}

// A header followed by a colour table, as one block of bytes.
std::vector<BYTE> infoOf(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& colours) {
    // Sixteen colours give 40 + 16 * 4 = 104 bytes.
    std::vector<BYTE> bytes(sizeof(header) + colours.size() * sizeof(RGBQUAD));
    std::memcpy(bytes.data(), &header, sizeof(header));
    // An empty vector may hand out a null pointer, which `memcpy` must not be given even for zero
    // bytes. The 24-bit test passes no colours.
    if (!colours.empty())
        std::memcpy(bytes.data() + sizeof(header), colours.data(),
                    colours.size() * sizeof(RGBQUAD));
    return bytes;
}

// Takes red first, as RGB() does, and turns the order round for RGBQUAD, which stores blue first:
// quad(255, 0, 0) becomes the bytes 0, 0, 255, 0.
constexpr RGBQUAD quad(BYTE red, BYTE green, BYTE blue) {
    return RGBQUAD{blue, green, red, 0};
}

class DeviceBitmapTest : public LayerTest {
  protected:
    // The bitmap's pixels as COLORREFs, rows top-down, read back through a memory DC.
    static std::vector<std::vector<COLORREF>> pixelsOf(HBITMAP bitmap) {
        // The size comes from the bitmap and not from the header the test wrote, so `bmHeight` has
        // to be positive even for a bitmap made with a negative height.
        BITMAP bm;
        GetObject(bitmap, sizeof(bm), &bm);
        const HDC hdc = CreateCompatibleDC(nullptr);
        // A bitmap can be in one DC at a time, so the caller must not have it selected elsewhere.
        const HGDIOBJ previous = SelectObject(hdc, bitmap);
        std::vector<std::vector<COLORREF>> rows(bm.bmHeight, std::vector<COLORREF>(bm.bmWidth));
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x)
                rows[y][x] = GetPixel(hdc, x, y);
        // Puts the DC's own bitmap back before the DC goes, which leaves the caller's bitmap
        // unselected. The caller still owns it.
        SelectObject(hdc, previous);
        DeleteDC(hdc);
        return rows;
    }
};

TEST_F(DeviceBitmapTest, OneBitMapsZeroToTheFirstColourAndOneToTheSecond) {
    // 10 x 3, stored bottom-up, each row padded to four bytes.
    const BYTE bits[] = {
        0xFF, 0xC0, 0, 0, // bottom row: all ink
        0x55, 0x40, 0, 0, // middle row: every other pixel
        0x80, 0x40, 0, 0, // top row: the two ends
    };
    // Entry 0 is white and entry 1 red, so a set bit is ink. Swapped entries would turn the
    // picture inside out.
    TwoColourInfo info{headerOf(10, 3, 1), {quad(255, 255, 255), quad(255, 0, 0)}};
    const HBITMAP bitmap =
        CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, bits,
                       reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ASSERT_TRUE(bitmap);
    // Listed top-down, so the order is the reverse of `bits`. The last stored row, 0x80 0x40, is
    // 10000000 01 in binary and gives "#........#".
    const std::vector<std::string> expected{"#........#", ".#.#.#.#.#", "##########"};
    const auto pixels = pixelsOf(bitmap);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(pixels[y][x], expected[y][x] == '#' ? RGB(255, 0, 0) : RGB(255, 255, 255))
                << x << "," << y;
}

TEST_F(DeviceBitmapTest, ANegativeHeightStoresTheRowsTopDown) {
    // Two rows of one used byte and three of padding: 0x80 sets the left pixel, 0x40 the right
    // one.
    const BYTE bits[] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
    // With height -2 the first stored row is the top one. Read bottom-up, the two expected rows
    // would change places.
    TwoColourInfo info{headerOf(2, -2, 1), {quad(0, 0, 0), quad(0, 255, 0)}};
    const HBITMAP bitmap =
        CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, bits,
                       reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    const auto pixels = pixelsOf(bitmap);
    EXPECT_EQ(pixels[0], (std::vector<COLORREF>{RGB(0, 255, 0), RGB(0, 0, 0)}));
    EXPECT_EQ(pixels[1], (std::vector<COLORREF>{RGB(0, 0, 0), RGB(0, 255, 0)}));
}

TEST_F(DeviceBitmapTest, FourBitsGoThroughASixteenColourTable) {
    // Each entry has its own colour, so a wrong index shows up. Entry 3, for example, is red 48,
    // green 207, blue 21.
    std::vector<RGBQUAD> table;
    for (int i = 0; i < 16; ++i)
        table.push_back(quad(static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 16),
                             static_cast<BYTE>(i * 7)));
    // 5 x 2, top-down: indices 0 to 9, the high nibble first.
    const BYTE bits[] = {0x01, 0x23, 0x40, 0, 0x56, 0x78, 0x90, 0};
    const auto info = infoOf(headerOf(5, -2, 4), table);
    const HBITMAP bitmap =
        CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                       bits, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    const auto pixels = pixelsOf(bitmap);
    for (int i = 0; i < 10; ++i) {
        const RGBQUAD& q = table[i];
        // Pixel i should have colour i. Index 7 belongs at row 1, column 2, and comes from the
        // high nibble of 0x78.
        EXPECT_EQ(pixels[i / 5][i % 5], RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)) << i;
    }
}

TEST_F(DeviceBitmapTest, EightBitsPastAShortTableAreBlack) {
    // `biClrUsed` is 2, so the table ends after two colours although eight bits could index 256.
    // Index 200 must come out black and not be looked up in memory behind the block.
    const auto info = infoOf(headerOf(3, 1, 8, 2), {quad(1, 2, 3), quad(40, 50, 60)});
    const BYTE bits[] = {1, 0, 200, 0};
    const HBITMAP bitmap =
        CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                       bits, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    EXPECT_EQ(pixelsOf(bitmap)[0],
              (std::vector<COLORREF>{RGB(40, 50, 60), RGB(1, 2, 3), RGB(0, 0, 0)}));
}

TEST_F(DeviceBitmapTest, TwentyFourBitsAreBlueGreenRed) {
    // 2 x 2 bottom-up; 6 bytes a row padded to 8.
    const BYTE bits[] = {10, 20, 30, 40, 50, 60, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0};
    // At 24 bits the pixels carry their own colours, so the block is the header alone.
    const auto info = infoOf(headerOf(2, 2, 24), {});
    const HBITMAP bitmap =
        CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                       bits, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    const auto pixels = pixelsOf(bitmap);
    // The top row is the second one stored. Its first pixel has the bytes 1, 2, 3 for blue, green
    // and red, hence RGB(3, 2, 1).
    EXPECT_EQ(pixels[0], (std::vector<COLORREF>{RGB(3, 2, 1), RGB(6, 5, 4)}));
    EXPECT_EQ(pixels[1], (std::vector<COLORREF>{RGB(30, 20, 10), RGB(60, 50, 40)}));
}

TEST_F(DeviceBitmapTest, TheLineBitmapOfAScreenLineIsWhiteWithRedInk) {
    // What the paint makes for every screen line: 1024 x 16, one glyph row of ink at the top.
    static BYTE bits[2048] = {};
    // A row is 1024 / 8 = 128 bytes, and row 15, stored last, is the top one. Byte 2 starts at x =
    // 16, and 0xF0 sets its first four pixels, 16 to 19.
    bits[15 * 128 + 2] = 0xF0;
    TwoColourInfo info{headerOf(1024, 16, 1), {quad(255, 255, 255), quad(255, 0, 0)}};
    const HBITMAP bitmap =
        CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, bits,
                       reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 1024);
    EXPECT_EQ(bm.bmHeight, 16);
    const auto pixels = pixelsOf(bitmap);
    // Looks at two pixels on either side of the ink as well, to catch a shift by a pixel or a
    // reversed bit order.
    for (int x = 14; x < 22; ++x)
        EXPECT_EQ(pixels[0][x], x >= 16 && x < 20 ? RGB(255, 0, 0) : RGB(255, 255, 255)) << x;
    // The row below stays white, so the ink is one row high.
    EXPECT_EQ(pixels[1][16], RGB(255, 255, 255));
    EXPECT_EQ(pixels[15][1023], RGB(255, 255, 255));
}

TEST_F(DeviceBitmapTest, WithoutInitialisationTheBitmapIsBlack) {
    const auto header = headerOf(4, 3, 1);
    // Without CBM_INIT only the header is needed, so the bits and the colour information may both
    // be null.
    const HBITMAP bitmap = CreateDIBitmap(nullptr, &header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    ASSERT_TRUE(bitmap);
    const auto pixels = pixelsOf(bitmap);
    EXPECT_EQ(pixels.size(), 3u);
    EXPECT_EQ(pixels[2][3], RGB(0, 0, 0));
}

// One call that must fail. `withBits` set to false passes null bits while still asking for
// initialisation.
struct Refused {
    const char* name;
    BITMAPINFOHEADER header;
    UINT usage;
    bool withBits;
};

// googletest finds this by its name and argument type and uses it to describe the parameter of a
// failing case.
void PrintTo(const Refused& c, std::ostream* os) {
    const BITMAPINFOHEADER& h = c.header;
    *os << c.name << ": " << h.biWidth << " x " << h.biHeight << ", biBitCount " << h.biBitCount
        << ", biPlanes " << h.biPlanes << ", biCompression " << h.biCompression << ", biSize "
        << h.biSize << ", " << (c.usage == DIB_PAL_COLORS ? "palette indices" : "RGB colours")
        << (c.withBits ? ", with bits" : ", no bits");
}

// The header is taken by value, so the change reaches a copy and `kGood` stays good for the next
// case. The lambdas capture nothing, which lets them convert to the plain function pointer.
BITMAPINFOHEADER changed(BITMAPINFOHEADER header, void (*change)(BITMAPINFOHEADER&)) {
    change(header);
    return header;
}

class RefusedBitmapTest : public DeviceBitmapTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedBitmapTest, GivesNoBitmap) {
    const Refused& c = GetParam();
    // An 8 x 8 one-bit image needs 8 rows of 4 bytes, 32 in all, so `kGood` has all the bits it
    // asks for.
    const BYTE bits[64] = {};
    TwoColourInfo info{c.header, {}};
    EXPECT_FALSE(CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, c.withBits ? bits : nullptr,
                                reinterpret_cast<const BITMAPINFO*>(&info), c.usage));
}

// Has to stand before `kRefused`, which copies it: objects in one source file are initialised in
// the order they are written.
const BITMAPINFOHEADER kGood = headerOf(8, 8, 1);

// Each case departs from `kGood` in one respect, so a bitmap that is made after all points to the
// check that failed. "Huge" sets both sides, for 900 million pixels. A negative width is an error,
// unlike a negative height.
const Refused kRefused[] = {
    Refused{"Compressed", changed(kGood, [](auto& h) { h.biCompression = 1; }), DIB_RGB_COLORS,
            true},
    Refused{"TwoPlanes", changed(kGood, [](auto& h) { h.biPlanes = 2; }), DIB_RGB_COLORS, true},
    Refused{"SixteenBits", changed(kGood, [](auto& h) { h.biBitCount = 16; }), DIB_RGB_COLORS,
            true},
    Refused{"NoWidth", changed(kGood, [](auto& h) { h.biWidth = 0; }), DIB_RGB_COLORS, true},
    Refused{"NegativeWidth", changed(kGood, [](auto& h) { h.biWidth = -8; }), DIB_RGB_COLORS, true},
    Refused{"Huge", changed(kGood, [](auto& h) { h.biWidth = h.biHeight = 30000; }), DIB_RGB_COLORS,
            true},
    Refused{"ShortHeader", changed(kGood, [](auto& h) { h.biSize = 12; }), DIB_RGB_COLORS, true},
    Refused{"PaletteIndices", kGood, DIB_PAL_COLORS, true},
    Refused{"NoBits", kGood, DIB_RGB_COLORS, false}};

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedBitmapTest, ::testing::ValuesIn(kRefused),
                         testing_support::CaseNames(kRefused, &Refused::name));

TEST_F(DeviceBitmapTest, ACompatibleBitmapHasTheSizeAskedAndStartsBlack) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 7, 5);
    BITMAP bm;
    GetObject(bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // Row 4, column 6 is the last pixel of a 7 x 5 bitmap.
    EXPECT_EQ(pixelsOf(bitmap)[4][6], RGB(0, 0, 0));
    EXPECT_FALSE(CreateCompatibleBitmap(hdc, -1, 5));
    DeleteDC(hdc);
    // The same call worked above with the DC alive, so only the deleted DC can be the reason for
    // the refusal.
    EXPECT_FALSE(CreateCompatibleBitmap(hdc, 7, 5)) << "the DC is gone";
}

} // namespace
