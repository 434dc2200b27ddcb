#include "platform/gdi/bmp_file.h"

#include "platform/resources/resources.h"
#include "tests/platform/gdi/dib_bytes.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

using dib_bytes::bmpFile;
using dib_bytes::Bytes;
using dib_bytes::colourTable;
using dib_bytes::infoHeader;
using platform::ParseBmpFile;

Bytes concat(Bytes first, const Bytes& second) {
    dib_bytes::append(first, second);
    return first;
}

// 2 x 2, 4 bits a pixel: top row blue, black; bottom row red, white. The rows are stored
// bottom-up, the last bytes of each row being padding that must not show.
Bytes twoByTwoBottomUp() {
    return bmpFile(concat(infoHeader(2, 2, 4), dib_bytes::standardColours()),
                   {0x9F, 0xEE, 0xEE, 0xEE, 0xC0, 0xEE, 0xEE, 0xEE});
}

struct DecodeCase {
    const char* name;
    Bytes file;
    int width, height;
    std::vector<std::uint32_t> pixels; // top-down
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name << ": a " << c.file.size() << "-byte file of " << c.width << " x " << c.height
        << " pixels" << std::hex;
    for (const std::uint32_t pixel : c.pixels)
        *os << " 0x" << pixel;
    *os << std::dec;
}

class BmpDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecodeTest, GivesThePixelsTopDown) {
    const DecodeCase& c = GetParam();
    const auto image = ParseBmpFile(c.file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->pixels, c.pixels);
}

const DecodeCase kDecodes[] = {
    DecodeCase{
        "FourBitsBottomUp", twoByTwoBottomUp(), 2, 2, {0x0000FF, 0x000000, 0xFF0000, 0xFFFFFF}},
    // The same rows stored top-down: the first stored row is now the top one.
    DecodeCase{"FourBitsTopDown",
               bmpFile(concat(infoHeader(2, -2, 4), dib_bytes::standardColours()),
                       {0x9F, 0xEE, 0xEE, 0xEE, 0xC0, 0xEE, 0xEE, 0xEE}),
               2,
               2,
               {0xFF0000, 0xFFFFFF, 0x0000FF, 0x000000}},
    // 1 bit a pixel, leftmost pixel in the high bit, through a two-colour table.
    DecodeCase{"OneBit",
               bmpFile(concat(infoHeader(10, 1, 1), colourTable({0x123456, 0xABCDEF})),
                       {0b10110000, 0b01000000, 0x00, 0x00}),
               10,
               1,
               {0xABCDEF, 0x123456, 0xABCDEF, 0xABCDEF, 0x123456, 0x123456, 0x123456, 0x123456,
                0x123456, 0xABCDEF}},
    // Three bytes of pixels and one of padding a row; the padding is not a pixel and the
    // second row starts after it.
    DecodeCase{"EightBitsPaddedRow",
               bmpFile(concat(infoHeader(3, -2, 8, 3), colourTable({0x000001, 0x000002, 0x000003})),
                       {0, 1, 2, 0xEE, 2, 1, 0, 0xEE}),
               3,
               2,
               {0x000001, 0x000002, 0x000003, 0x000003, 0x000002, 0x000001}},
    // A table shorter than the bit count allows: an index past it is black.
    DecodeCase{"IndexPastAShortTable",
               bmpFile(concat(infoHeader(2, 1, 8, 1), colourTable({0x445566})), {0, 200, 0, 0}),
               2,
               1,
               {0x445566, 0x000000}},
    // Blue, green, red bytes; 6 bytes of pixels and 2 of padding a row.
    DecodeCase{"TwentyFourBitsPaddedRows",
               bmpFile(infoHeader(2, 2, 24), {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE, 0x10,
                                              0x20, 0x30, 0x40, 0x50, 0x60, 0xEE, 0xEE}),
               2,
               2,
               {0x302010, 0x605040, 0x030201, 0x060504}},
    // The fourth byte of a 32-bit pixel is no part of its colour.
    DecodeCase{
        "ThirtyTwoBits", bmpFile(infoHeader(1, 1, 32), {0x11, 0x22, 0x33, 0xFF}), 1, 1, {0x332211}},
    // The pixels need not follow the table directly: the file header says where they are.
    DecodeCase{
        "PixelsAfterAGap",
        bmpFile(concat(infoHeader(1, 1, 4), dib_bytes::standardColours()), {0xC0, 0, 0, 0}, 10),
        1,
        1,
        {0x0000FF}}};

INSTANTIATE_TEST_SUITE_P(Cases, BmpDecodeTest, testing::ValuesIn(kDecodes),
                         testing_support::CaseNames(kDecodes, &DecodeCase::name));

TEST(BmpFileTest, RefusesEveryTruncation) {
    const Bytes file = twoByTwoBottomUp();
    ASSERT_TRUE(ParseBmpFile(file).has_value());
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(ParseBmpFile(Bytes(file.begin(), file.begin() + static_cast<long>(size))))
            << "cut to " << size << " bytes";
}

struct Damage {
    const char* what;
    std::size_t at; // offset in the file of the 32-bit field (or the 16-bit one, for `wide`)
    std::uint32_t value;
    bool wide = true;
};

TEST(BmpFileTest, RefusesLyingOrUnreadableHeaders) {
    // Offsets into a file of a 14-byte file header and a 40-byte info header.
    const Damage cases[] = {
        {"not BM", 0, 'B' | 'A' << 8, false},
        {"pixels past the end", 10, 0x1000},
        {"pixels one byte later than fits", 10, 14 + 40 + 64 + 1},
        {"pixels offset near 4 GiB", 10, 0xFFFF'FFF0},
        {"pixels over the colour table", 10, 14 + 40 + 16},
        {"no pixels offset", 10, 0},
        {"core header, which we do not read", 14, 12},
        {"header larger than the file", 14, 0x7FFF'FFFF},
        {"width 0", 18, 0},
        {"negative width", 18, static_cast<std::uint32_t>(-2)},
        {"width huge", 18, 0x7FFF'FFFF},
        {"width within the limit but the rows missing", 18, 30000},
        {"height 0", 22, 0},
        {"height huge", 22, 0x7FFF'FFFF},
        {"most negative height", 22, static_cast<std::uint32_t>(INT_MIN)},
        {"two planes", 26, 2, false},
        {"2 bits a pixel", 28, 2, false},
        {"16 bits a pixel", 28, 16, false},
        {"run-length compressed", 30, 2},
        {"more colours than 4 bits can name", 46, 17},
        {"colour count near 4 GiB", 46, 0xFFFF'FFFF},
    };
    for (const auto& c : cases) {
        Bytes file = twoByTwoBottomUp();
        if (c.wide) {
            dib_bytes::set32(file, c.at, c.value);
        } else {
            file[c.at] = static_cast<std::uint8_t>(c.value);
            file[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
        }
        EXPECT_FALSE(ParseBmpFile(file).has_value()) << c.what;
    }
}

// Any single damaged byte of the headers gives a refusal or a consistent image, and never a
// read outside the bytes (which the sanitizer build would catch). The fields a reader has no
// need of (the file's size, the reserved words, the image's size, resolution and important
// colours) change nothing: writers are known to fill them wrongly.
TEST(BmpFileTest, SurvivesAnyDamagedHeaderByteAndIgnoresTheFieldsItNeedsNot) {
    const Bytes file = twoByTwoBottomUp();
    const auto original = ParseBmpFile(file);
    ASSERT_TRUE(original.has_value());
    auto ignored = [](std::size_t at) {
        return (at >= 2 && at < 10) || (at >= 14 + 20 && at < 14 + 32) ||
               (at >= 14 + 36 && at < 14 + 40);
    };
    for (std::size_t at = 0; at < 14 + 40 + 64; ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes damaged = file;
            damaged[at] = value;
            const auto image = ParseBmpFile(damaged);
            if (ignored(at)) {
                ASSERT_TRUE(image.has_value()) << "byte " << at << " set to " << int(value);
                EXPECT_EQ(image->pixels, original->pixels) << "byte " << at;
            } else if (image) {
                EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) *
                                                    static_cast<std::size_t>(image->height))
                    << "byte " << at << " set to " << int(value);
            }
        }
    }
}

Bytes resourceBytes(const char* name, const char* type) {
    const HRSRC info = FindResource(kProgramInstance, name, type);
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(kProgramInstance, info)));
    if (bytes == nullptr)
        return {};
    return Bytes(bytes, bytes + SizeofResource(kProgramInstance, info));
}

TEST(BmpFileTest, StartupPictureIs156By113InTheStandardColours) {
    const Bytes file = resourceBytes("initmsg", "BITMAP");
    ASSERT_FALSE(file.empty()) << "no BITMAP resource initmsg";
    const auto image = ParseBmpFile(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 156);
    EXPECT_EQ(image->height, 113);
    const std::set<std::uint32_t> standard = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::set<std::uint32_t> used;
    for (const std::uint32_t pixel : image->pixels) {
        EXPECT_TRUE(standard.count(pixel)) << std::hex << pixel;
        used.insert(pixel);
    }
    EXPECT_GE(used.size(), 3u) << "a picture, not a blank";
}

} // namespace
