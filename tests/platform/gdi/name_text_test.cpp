#include "platform/gdi/name_text.h"

#include "glyphs/secondstore.h"
#include "platform/files/winstrings.h"
#include "platform/resources/hanzi_glyphs.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::NamePiece;
using platform::NamePieceKind;
using platform::PixelRect;
using platform::UiFont;

constexpr std::uint32_t kPaper = 0x00FFFFFF;
constexpr std::uint32_t kInk = 0x00AA0011;

const std::string kZhong = "\xE4\xB8\xAD"; // GB2312 D6D0
const std::string kWen = "\xE6\x96\x87";   // GB2312 CEC4

class Canvas {
  public:
    // Every pixel starts as kPaper, so any other colour found later was put there by a drawing
    // call.
    Canvas(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width * height), kPaper) {}
    // The target points into pixels_ and is usable only while this canvas lives. Rows follow each
    // other without a gap, so the stride is the width again.
    UiFont::Target target() { return {pixels_.data(), width_, height_, width_}; }
    PixelRect all() const { return {0, 0, width_, height_}; }
    std::uint32_t at(int x, int y) const {
        // No range check: callers keep x and y inside the canvas.
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }
    // Only the pixels are compared, not the shape, so this is meaningful just for canvases of
    // equal size.
    bool operator==(const Canvas& other) const { return pixels_ == other.pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// The glyph store as the build made it, read from the files themselves rather than through the
// resources, so that what is drawn can be held against the bytes.
std::vector<std::uint8_t> glyphStoreFromFiles() {
    std::vector<std::uint8_t> store;
    // The order matters: glyph n is found at byte 32 * n only when the four parts are joined from
    // 0 to 3. A part that cannot be opened adds no bytes and raises nothing here, which leaves the
    // store too short for the caller's size check.
    for (int i = 0; i < 4; ++i) {
        std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/resources/fontfile" +
                             std::to_string(i),
                         std::ios::binary);
        store.insert(store.end(), std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
    }
    return store;
}

TEST(NameText, SplitsAMixedNameIntoRunsOfOneKind) {
    // "\xFF" is a literal of its own because c, a and f are hex digits and would be read as part
    // of the escape.
    const std::string name =
        "Ab " + kZhong + kWen + "\xFF" + "caf\xC3\xA9" + "\xF0\x9F\x98\x80\x01";
    // The two numbers ending a piece are its start and length in bytes of the UTF-8 name, not of
    // the text shown. "caf" and the e-acute make four characters from five bytes, and the emoji
    // with the control makes 4 + 1 = 5 bytes from 15. Together the pieces cover all 20 bytes
    // without a gap.
    const std::vector<NamePiece> expected = {
        {NamePieceKind::UiText, "Ab ", {}, 0, 3},
        {NamePieceKind::Hanzi, "", {4277, 3513}, 3, 6},
        {NamePieceKind::StandIn, "\\xFF", {}, 9, 1},
        {NamePieceKind::UiText, "caf\xE9", {}, 10, 5}, // e-acute as its ISO 8859-1 byte
        {NamePieceKind::StandIn, "?\\x01", {}, 15, 5}, // a character no font has, a control
    };
    EXPECT_EQ(platform::splitName(name), expected);
    EXPECT_TRUE(platform::splitName("").empty());
}

TEST(NameText, FindsGlyphsThroughTheGb2312CodePair) {
    struct Case {
        const char* what;
        std::string character;
        int glyph; // -1: no glyph, the character is a stand-in
    };
    // Glyphs are numbered by row and cell, 94 cells to a row. Rows A1 to A7 take the first 7 * 94
    // = 658 numbers and rows B0 to F7 follow directly. So A3C1 is 2 * 94 + 32 = 220, and D6D0 is
    // 658 + 38 * 94 + 47 = 4277.
    const Case cases[] = {
        {"first hanzi B0A1", "\xE5\x95\x8A", 658},
        {"hanzi D6D0", kZhong, 4277},
        {"last hanzi F7FE", "\xE9\xBD\x84", 7425},
        {"ideographic comma A1A2", "\xE3\x80\x81", 1},
        {"full-width A A3C1", "\xEF\xBC\xA1", 220},
        {"Cyrillic Ya A7C1", "\xD0\xAF", 596},
        {"emoji: not in GB2312", "\xF0\x9F\x98\x80", -1},
    };
    for (const auto& c : cases) {
        const auto pieces = platform::splitName(c.character);
        // A fatal check, since the lines below index pieces[0].
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        if (c.glyph < 0) {
            EXPECT_EQ(pieces[0].kind, NamePieceKind::StandIn) << c.what;
            EXPECT_EQ(pieces[0].uiText, "?") << c.what;
        } else {
            EXPECT_EQ(pieces[0].kind, NamePieceKind::Hanzi) << c.what;
            EXPECT_EQ(pieces[0].glyphs, std::vector<int>{c.glyph}) << c.what;
        }
    }
    EXPECT_EQ(platform::glyphNumberOfCodePair(0xA1, 0xA0), std::nullopt) << "cell below A1";
    EXPECT_EQ(platform::glyphNumberOfCodePair(0xA1, 0xFF), std::nullopt) << "cell above FE";
    // AF falls in the gap between A7 and B0, which has no numbers of its own; plain row arithmetic
    // would run into those of the hanzi.
    EXPECT_EQ(platform::glyphNumberOfCodePair(0xAF, 0xFE), std::nullopt) << "row between";
    EXPECT_EQ(platform::glyphNumberOfCodePair(0xF8, 0xA1), std::nullopt) << "row after";
}

// What GB2312 lacks, and what it has in the rows the blobs hold no glyphs for, is drawn with
// the glyph the viewer draws it with in a book: the second store's, as the program reads it.
TEST(NameText, DrawsWhatTheBlobsLackFromTheSecondStore) {
    LoadSecondStore(kProgramInstance);
    ASSERT_NE(lpSecondStore, nullptr);
    struct Case {
        const char* what;
        std::string character;
        char32_t codePoint;
    };
    // Each row gives one character twice, as UTF-8 for the name functions and as a code point for
    // the store lookup. The two must agree, or the drawing is held against another character's
    // glyph.
    const Case cases[] = {
        {"pinyin a-macron A8A1: a row without glyphs", "\xC4\x81", U'\u0101'},
        {"box drawing A9A4", "\xE2\x94\x80", U'\u2500'},
        {"a simplified hanzi GB2312 lacks", "\xE9\x95\x95", U'\u9555'},
        {"a traditional hanzi", "\xE5\x80\x91", U'\u5011'},
        {"a capital GB2312 lacks", "\xC4\x80", U'\u0100'},
        {"a Hangul syllable", "\xED\x95\x9C", U'\uD55C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = platform::splitName(c.character);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].kind, NamePieceKind::Hanzi);
        EXPECT_EQ(platform::nameWidth(c.character), 16);
        const BYTE* glyph = FindCharGlyph(c.codePoint);
        // A blank glyph would match a canvas on which nothing was drawn, so at least one of the 32
        // bytes has to be nonzero.
        ASSERT_NE(std::count(glyph, glyph + 32, 0), 32) << "a glyph with ink in it";
        // Larger than the glyph: drawn at 2, 1 it leaves two columns free on either side and a row
        // above and below, where stray ink would show.
        Canvas canvas(20, 18);
        platform::drawName(canvas.target(), 2, 1, c.character, kInk, canvas.all());
        for (int row = 0; row < canvas.height(); ++row)
            for (int column = 0; column < canvas.width(); ++column) {
                const int gx = column - 2, gy = row - 1;
                bool ink = false;
                // A glyph row is two bytes, high byte first, with the leftmost pixel in the top
                // bit. For gx = 9 the mask is 0x8000 >> 9 = 0x40, a bit of the second byte.
                if (gx >= 0 && gx < 16 && gy >= 0 && gy < 16)
                    ink = (((glyph[2 * gy] << 8) | glyph[2 * gy + 1]) & (0x8000 >> gx)) != 0;
                ASSERT_EQ(canvas.at(column, row), ink ? kInk : kPaper) << column << ", " << row;
            }
    }
    for (const std::string none : {"\xF0\x9F\x98\x80", "\xEE\x80\x80"}) {
        const auto pieces = platform::splitName(none);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].kind, NamePieceKind::StandIn) << "beyond the plane, private use";
        EXPECT_EQ(pieces[0].uiText, "?");
    }
}

TEST(NameText, MeasuresUiCharactersAtSevenAndGlyphsAtSixteenPixels) {
    struct Case {
        std::string name;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"Ab", 14},
        {kZhong + kWen, 32},
        {"\xFF", 28},
        {"\xF0\x9F\x98\x80", 7},
        {"a" + kZhong + "\t", 7 + 16 + 28},
        {"\xC3\xA9", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::nameWidth(c.name), c.width) << c.name;
}

TEST(NameText, WidthsOfTwoPartsCutBetweenCharactersAddUp) {
    // Mixes all three kinds of run and ends in the first two bytes of a three-byte character, so
    // an incomplete sequence is measured too.
    const std::string name = "x" + kZhong + "\xFF\xC3\xA9" + kWen + "\x01z\xE4\xB8";
    const int whole = platform::nameWidth(name);
    // Stepping by character matters, as a cut inside a hanzi would leave bytes that no longer form
    // it. The first cut is at 0, where the left part is empty and must measure 0.
    for (const char* cut = name.c_str(); *cut != '\0'; cut = AnsiNext(cut)) {
        const auto at = static_cast<std::size_t>(cut - name.c_str());
        EXPECT_EQ(platform::nameWidth(name.substr(0, at)) + platform::nameWidth(name.substr(at)),
                  whole)
            << "cut at " << at;
    }
}

TEST(NameText, DrawsAHanziAsItsGlyphBitsInTheTextColour) {
    const auto store = glyphStoreFromFiles();
    // 658 glyphs before the hanzi and 72 * 94 = 6768 hanzi make 7426. Checked before indexing,
    // because a missing file would put glyph 4277 past the end.
    ASSERT_EQ(store.size(), 7426u * 32u);
    const std::uint8_t* glyph = &store[4277 * 32];
    ASSERT_NE(std::count(glyph, glyph + 32, 0), 32) << "a glyph with ink in it";

    Canvas canvas(24, 20);
    const int x = 5, y = 2;
    platform::drawName(canvas.target(), x, y, kZhong, kInk, canvas.all());
    for (int row = 0; row < canvas.height(); ++row)
        for (int column = 0; column < canvas.width(); ++column) {
            const int gx = column - x, gy = row - y; // the glyph fills the 16-pixel line
            bool ink = false;
            if (gx >= 0 && gx < 16 && gy >= 0 && gy < 16)
                ink = (((glyph[2 * gy] << 8) | glyph[2 * gy + 1]) & (0x8000 >> gx)) != 0;
            EXPECT_EQ(canvas.at(column, row), ink ? kInk : kPaper) << column << ", " << row;
        }
}

TEST(NameText, DrawsOnlyInsideTheClipAndTheTarget) {
    Canvas full(40, 16);
    platform::drawName(full.target(), 0, 0, kZhong + kWen, kInk, full.all());
    Canvas clipped(40, 16);
    // Columns 10 to 21 take in the end of the first hanzi and the start of the second, which
    // begins at 16, so both are cut.
    const PixelRect clip{10, 4, 22, 12};
    platform::drawName(clipped.target(), 0, 0, kZhong + kWen, kInk, clip);
    int inkInside = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            EXPECT_EQ(clipped.at(x, y), inside ? full.at(x, y) : kPaper) << x << ", " << y;
            // Without this count the test would also pass if neither call drew anything.
            inkInside += inside && clipped.at(x, y) == kInk;
        }
    EXPECT_GT(inkInside, 0) << "the clip cuts through ink";
}

TEST(NameText, ANameRunningOffTheTargetDrawsWhatFitsAndNoMore) {
    // An 8 x 8 target inside a larger buffer: what lies beyond its edges must stay untouched.
    constexpr int kStride = 12, kRows = 12;
    std::vector<std::uint32_t> buffer(kStride * kRows, kPaper);
    const UiFont::Target target{buffer.data(), 8, 8, kStride};
    // The clip is wider than the target on every side, so only the target's own edges can stop the
    // drawing. Columns 3 to 10 and rows 5 to 12 of the hanzi fall inside; "abc" would start at -3
    // + 16 = 13, wholly outside.
    platform::drawName(target, -3, -5, kZhong + "abc", kInk, {-100, -100, 100, 100});
    int inkInside = 0;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kStride; ++x) {
            const bool inside = x < 8 && y < 8;
            if (!inside) {
                EXPECT_EQ(buffer[y * kStride + x], kPaper) << x << ", " << y;
            }
            inkInside += inside && buffer[y * kStride + x] == kInk;
        }
    EXPECT_GT(inkInside, 0);
}

TEST(NameText, DrawsUiCharactersWithTheUiFontInIso8859_1) {
    const UiFont& font = UiFont::fromResources();
    Canvas byName(60, 16), byFont(60, 16);
    platform::drawName(byName.target(), 1, 0, "caf\xC3\xA9 \xFF", kInk, byName.all());
    // The e-acute is passed as its single ISO 8859-1 byte and the stray FF as the four characters
    // of its escape. The text is 9 * 7 = 63 pixels wide from column 1, so both drawings are also
    // cut at the 60-pixel edge.
    font.drawText(byFont.target(), 1, 0, "caf\xE9 \\xFF", kInk, byFont.all());
    EXPECT_TRUE(byName == byFont);
}

TEST(NameText, AfterAHanziTheTextGoesOnSixteenPixelsFurther) {
    const UiFont& font = UiFont::fromResources();
    Canvas byName(60, 16), byParts(60, 16);
    platform::drawName(byName.target(), 2, 0, kZhong + "ab", kInk, byName.all());
    platform::drawName(byParts.target(), 2, 0, kZhong, kInk, byParts.all());
    font.drawText(byParts.target(), 2 + 16, 0, "ab", kInk, byParts.all());
    EXPECT_TRUE(byName == byParts);
}

} // namespace
