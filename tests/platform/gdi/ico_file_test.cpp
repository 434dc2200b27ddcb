#include "platform/gdi/ico_file.h"

#include "platform/resources/resources.h"
#include "tests/platform/gdi/dib_bytes.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

namespace {

using dib_bytes::Bytes;
using dib_bytes::icoFile;
using dib_bytes::IconEntry;
using dib_bytes::infoHeader;
using platform::IcoImage;
using platform::ParseIcoFile;

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000,
                        kBlue = 0xFF0000FF;

// An icon image: its header (height doubled), colour table, colour rows and mask rows, the
// rows bottom-up as stored.
Bytes iconImage(int width, int height, int bitCount, const Bytes& table, const Bytes& colourRows,
                const Bytes& maskRows) {
    Bytes image = infoHeader(width, 2 * height, bitCount);
    dib_bytes::append(image, table);
    dib_bytes::append(image, colourRows);
    dib_bytes::append(image, maskRows);
    return image;
}

// 2 x 2, 16 colours: top row white, black; bottom row red and a transparent pixel. Every row
// of colours and of the mask is padded to four bytes, and the padding, set bits all, must not
// show.
Bytes twoByTwoImage() {
    return iconImage(2, 2, 4, dib_bytes::standardColours(),
                     {0x9C, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF},
                     {0x7F, 0xFF, 0xFF, 0xFF, 0x3F, 0xFF, 0xFF, 0xFF});
}
Bytes twoByTwoIcon() {
    return icoFile({{2, 2, 4, twoByTwoImage()}});
}

// A square image of 4 bits a pixel in one colour index, with an empty mask.
Bytes plainImage(int side, std::uint8_t index) {
    const int bytesPerRow = (side * 4 + 31) / 32 * 4;
    const int maskBytesPerRow = (side + 31) / 32 * 4;
    const Bytes colours(static_cast<std::size_t>(side * bytesPerRow),
                        static_cast<std::uint8_t>(index << 4 | index));
    return iconImage(side, side, 4, dib_bytes::standardColours(), colours,
                     Bytes(static_cast<std::size_t>(side * maskBytesPerRow), 0));
}

// A 32 x 32 24-bit image of one colour given as 0xRRGGBB, with an empty mask.
Bytes trueColourImage32(std::uint32_t colour) {
    Bytes colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            colours.push_back(static_cast<std::uint8_t>(colour));
            colours.push_back(static_cast<std::uint8_t>(colour >> 8));
            colours.push_back(static_cast<std::uint8_t>(colour >> 16));
        }
    return iconImage(32, 32, 24, {}, colours, Bytes(32 * 4, 0));
}

struct DecodeCase {
    const char* name;
    Bytes file;
    std::function<std::uint32_t(int x, int y)> expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name << ": a " << c.file.size() << "-byte file";
}

class IcoDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(IcoDecodeTest, GivesThe32By32Pixels) {
    const DecodeCase& c = GetParam();
    const auto icon = ParseIcoFile(c.file);
    ASSERT_TRUE(icon.has_value());
    for (int y = 0; y < IcoImage::kSize; ++y)
        for (int x = 0; x < IcoImage::kSize; ++x)
            ASSERT_EQ(icon->at(x, y), c.expected(x, y)) << "at " << x << ", " << y;
}

// Pixels of a 2 x 2 image grown to 32 x 32: every one fills a 16 x 16 quarter.
std::function<std::uint32_t(int, int)> quarters(std::array<std::uint32_t, 4> topDown) {
    return
        [topDown](int x, int y) { return topDown[static_cast<std::size_t>(y / 16 * 2 + x / 16)]; };
}

Bytes oneBit32() {
    // Only the top row (stored last) is white; the rightmost column is masked out.
    Bytes colours(32 * 4, 0x00), mask;
    for (int i = 0; i < 4; ++i)
        colours[31 * 4 + static_cast<std::size_t>(i)] = 0xFF;
    for (int y = 0; y < 32; ++y)
        for (const std::uint8_t byte : {0x00, 0x00, 0x00, 0x01})
            mask.push_back(byte);
    return icoFile(
        {{32, 32, 1,
          iconImage(32, 32, 1, dib_bytes::colourTable({0x000000, 0xFFFFFF}), colours, mask)}});
}

// 2 x 1, 32 bits: a half-transparent colour and a fully transparent one. The mask says
// "opaque" throughout, but an alpha channel overrides it.
Bytes alphaChannel() {
    return icoFile({{2, 1, 32,
                     iconImage(2, 1, 32, {}, {0x10, 0x20, 0x30, 0x80, 0x44, 0x55, 0x66, 0x00},
                               {0, 0, 0, 0})}});
}

// 1 x 1, 32 bits with every fourth byte 0: an image of the time before alpha channels, so the
// mask decides.
Bytes thirtyTwoBitsWithoutAlpha() {
    return icoFile(
        {{1, 1, 32, iconImage(1, 1, 32, {}, {0x01, 0x02, 0x03, 0x00}, {0x00, 0, 0, 0})}});
}

const DecodeCase kDecodes[] = {
    DecodeCase{"SmallImageGrownWithItsMask", twoByTwoIcon(),
               quarters({kWhite, kBlack, kRed, kClear})},
    DecodeCase{"OneBitBottomUpWithMask", oneBit32(),
               [](int x, int y) { return x == 31  ? kClear
                                         : y == 0 ? kWhite
                                                  : kBlack; }},
    DecodeCase{"Prefers32By32ToTheFirstImage",
               icoFile({{16, 16, 4, plainImage(16, 9)}, {32, 32, 4, plainImage(32, 12)}}),
               [](int, int) { return kBlue; }},
    DecodeCase{"PrefersTheDeepest32By32",
               icoFile({{32, 32, 4, plainImage(32, 9)},
                        {32, 32, 24, trueColourImage32(0x123456)},
                        {32, 32, 4, plainImage(32, 12)}}),
               [](int, int) { return 0xFF123456; }},
    DecodeCase{"AnyImageWhenNoneIs32By32", icoFile({{16, 16, 4, plainImage(16, 9)}}),
               [](int, int) { return kRed; }},
    DecodeCase{"AlphaChannel", alphaChannel(),
               [](int x, int) { return x < 16 ? 0x80302010 : kClear; }},
    DecodeCase{"ThirtyTwoBitsWithoutAlphaUseTheMask", thirtyTwoBitsWithoutAlpha(),
               [](int, int) { return 0xFF030201; }}};

INSTANTIATE_TEST_SUITE_P(Cases, IcoDecodeTest, testing::ValuesIn(kDecodes),
                         testing_support::CaseNames(kDecodes, &DecodeCase::name));

TEST(IcoFileTest, RefusesEveryTruncation) {
    const Bytes file = twoByTwoIcon();
    ASSERT_TRUE(ParseIcoFile(file).has_value());
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_FALSE(ParseIcoFile(Bytes(file.begin(), file.begin() + static_cast<long>(size))))
            << "cut to " << size << " bytes";
}

struct Damage {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width; // bytes of the field
};

TEST(IcoFileTest, RefusesLyingOrUnreadableHeaders) {
    // The directory is 6 bytes, its one entry 16, and the image's header begins at 22.
    const Damage cases[] = {
        {"reserved field set", 0, 1, 2},
        {"a cursor file", 2, 2, 2},
        {"no images", 4, 0, 2},
        {"more entries than the file holds", 4, 200, 2},
        {"image one byte longer than the file", 14, 40 + 64 + 8 + 8 + 1, 4},
        {"image size near 4 GiB", 14, 0xFFFF'FFFF, 4},
        {"image offset past the end", 18, 0x1000, 4},
        {"image offset near 4 GiB", 18, 0xFFFF'FFF0, 4},
        {"image cut before its mask", 14, 40 + 64 + 8, 4},
        {"header size larger than the image", 22, 0x100, 4},
        {"width huge", 26, 0x7FFF'FFFF, 4},
        {"negative width", 26, static_cast<std::uint32_t>(-2), 4},
        {"height not doubled (odd)", 30, 3, 4},
        {"height 0", 30, 0, 4},
        {"negative height", 30, static_cast<std::uint32_t>(-4), 4},
        {"height huge", 30, 0x7FFF'FFFE, 4},
        {"16 bits a pixel", 36, 16, 2},
        {"compressed", 38, 1, 4},
        {"a PNG image where the header should be", 22, 0x474E'5089, 4},
    };
    for (const auto& c : cases) {
        Bytes file = twoByTwoIcon();
        for (int i = 0; i < c.width; ++i)
            file[c.at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_FALSE(ParseIcoFile(file).has_value()) << c.what;
    }
}

// Any single damaged byte of the headers gives a refusal or an icon, and never a read outside
// the bytes (which the sanitizer build would catch). The fields a reader has no need of (the
// directory's colour count, planes and bit count for a lone image, the image's size,
// resolution and important colours) change nothing.
TEST(IcoFileTest, SurvivesAnyDamagedHeaderByteAndIgnoresTheFieldsItNeedsNot) {
    const Bytes file = twoByTwoIcon();
    const auto original = ParseIcoFile(file);
    ASSERT_TRUE(original.has_value());
    auto ignored = [](std::size_t at) {
        return (at >= 8 && at < 14) || (at >= 22 + 20 && at < 22 + 32) ||
               (at >= 22 + 36 && at < 22 + 40);
    };
    for (std::size_t at = 0; at < 22 + 40 + 64; ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes damaged = file;
            damaged[at] = value;
            const auto icon = ParseIcoFile(damaged);
            if (ignored(at)) {
                ASSERT_TRUE(icon.has_value()) << "byte " << at << " set to " << int(value);
                EXPECT_EQ(icon->pixels, original->pixels) << "byte " << at;
            }
        }
    }
}

TEST(IcoFileTest, ProgramIconIs32By32WithATransparentSurround) {
    const HRSRC info = FindResource(kProgramInstance, "tavu", "ICON");
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(kProgramInstance, info)));
    ASSERT_NE(bytes, nullptr) << "no ICON resource tavu";
    const Bytes file(bytes, bytes + SizeofResource(kProgramInstance, info));
    // The one image is 32 x 32 itself: nothing is grown or dropped.
    ASSERT_GE(file.size(), 22u);
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    const auto icon = ParseIcoFile(file);
    ASSERT_TRUE(icon.has_value());
    const std::set<std::uint32_t> standard = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    int clear = 0, opaque = 0;
    for (const std::uint32_t pixel : icon->pixels) {
        if (pixel == kClear) {
            ++clear;
            continue;
        }
        ++opaque;
        EXPECT_EQ(pixel >> 24, 0xFFu) << std::hex << pixel;
        EXPECT_TRUE(standard.count(pixel & 0x00FFFFFF)) << std::hex << pixel;
    }
    EXPECT_GT(clear, 0) << "the mask shows the background somewhere";
    EXPECT_GT(opaque, clear) << "the icon covers most of its square";
    EXPECT_EQ(icon->at(0, 0), kClear) << "the corners lie outside the page";
}

} // namespace
